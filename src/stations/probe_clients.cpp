/*
 * Wraps the clients made for a link check so that closeAll can reach them. A wrapper enters itself
 * in the owner's set when built and leaves it when destroyed; requests pass straight through.
 */
#include "stations/probe_clients.h"

#include "platform/errors.h"

namespace orvanta {

class ProbeClients::Client final : public HttpClient {
public:
    Client(std::shared_ptr<ProbeClients> owner, std::unique_ptr<HttpClient> client)
        : _owner(std::move(owner)), _client(std::move(client)) {
        _owner->_open.insert(this);
    }
    // The body runs before the members are destroyed, so the owner still exists here even if this
    // client holds the last reference to it.
    ~Client() override { _owner->_open.erase(this); }

    QCoro::Task<std::unique_ptr<HttpResponse>> get(HttpRequest request) override {
        return _client->get(std::move(request));
    }
    void closeForcibly() override { _client->closeForcibly(); }

private:
    std::shared_ptr<ProbeClients> _owner;
    std::unique_ptr<HttpClient> _client;
};

HttpClientFactory ProbeClients::factory() {
    return [self = shared_from_this()]() -> std::unique_ptr<HttpClient> {
        if (self->_closed)
            throw NetworkError("the link check has ended");
        return std::make_unique<Client>(self, self->_make());
    };
}

void ProbeClients::closeAll() {
    _closed = true;
    for (Client* client : _open)
        client->closeForcibly();
}

}  // namespace orvanta
