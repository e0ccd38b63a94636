#include "platform/json_file.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace orvanta {

namespace {

std::runtime_error fileError(const QString& what, const QString& path, const QString& reason) {
    return std::runtime_error(QString("%1 %2: %3").arg(what, path, reason).toStdString());
}

void writeWhole(const QString& path, const QByteArray& text) {
    const QString temporary = path + ".tmp";
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw fileError("cannot create folder", folder, "mkpath failed");

    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw fileError("cannot open", temporary, file.errorString());
    if (file.write(text) != text.size() || !file.flush())
        throw fileError("cannot write", temporary, file.errorString());
    if (::fsync(file.handle()) != 0)
        throw fileError("cannot sync", temporary, QString::fromLocal8Bit(std::strerror(errno)));
    file.close();
    renameReplacing(temporary, path);
}

}  // namespace

JsonFile::JsonFile(QString path, FailureHandler onSaveFailed)
    : _state(std::make_shared<State>(State{std::move(path), std::move(onSaveFailed)})) {
    _tail.complete();
}

bool JsonFile::exists() const {
    return QFileInfo::exists(_state->path);
}

nlohmann::ordered_json JsonFile::read() const {
    QFile file(_state->path);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError("cannot open", _state->path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError("cannot read", _state->path, file.errorString());
    // The parser would take a NUL byte for the end of the text; JSON never holds one raw.
    if (bytes.contains('\0'))
        throw std::runtime_error("not JSON: the file holds a NUL byte");
    // The parser rejects malformed UTF-8 inside strings; outside them any non-ASCII byte is
    // already a syntax error.
    try {
        return nlohmann::ordered_json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(error.what());
    }
}

std::string JsonFile::encode(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonFile::save(const nlohmann::ordered_json& value) {
    const std::string encoded = encode(value);
    QByteArray text(encoded.data(), qsizetype(encoded.size()));
    Completer<> previous = std::exchange(_tail, Completer<>{});
    // whenSettled always runs the write on a later loop pass, after the previous write.
    previous.whenSettled([state = _state, text, done = _tail]() mutable {
        try {
            writeWhole(state->path, text);
            state->latestFailed = false;
        } catch (const std::exception& error) {
            state->latestFailed = true;
            if (state->onSaveFailed)
                state->onSaveFailed(QString::fromUtf8(error.what()));
        }
        done.complete();
    });
}

QCoro::Task<bool> JsonFile::saved() const {
    const Completer<> tail = _tail;
    const auto state = _state;
    co_await tail;
    co_return !state->latestFailed;
}

void renameReplacing(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw fileError("cannot rename", from + " to " + to,
                        QString::fromLocal8Bit(std::strerror(errno)));
}

}  // namespace orvanta
