#pragma once

#include <memory>
#include <set>

#include "platform/http_client.h"

namespace orvanta {

// The HTTP clients of one link check, so that the check's overall limit can end all of its
// probes at once. Held by a shared_ptr: the clients it makes hold it too.
class ProbeClients : public std::enable_shared_from_this<ProbeClients> {
public:
    explicit ProbeClients(HttpClientFactory make) : _make(std::move(make)) {}

    // Clients of `make` that closeAll() reaches while they exist.
    HttpClientFactory factory();
    // Force-closes every client made so far. Making one afterwards throws NetworkError, so an
    // abandoned check starts no further probe (and does not wait on its clock again).
    void closeAll();

private:
    class Client;

    HttpClientFactory _make;
    std::set<Client*> _open;
    bool _closed = false;
};

}  // namespace orvanta
