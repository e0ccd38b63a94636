/*
 * Forwards the desktop's Raise and Quit calls to the window actions given at construction.
 */
#include "host/mpris_root_adaptor.h"

namespace orvanta {

MprisRootAdaptor::MprisRootAdaptor(WindowActions window, QObject* parent)
    : QDBusAbstractAdaptor(parent), _window(std::move(window)) {}

void MprisRootAdaptor::Raise() {
    _window.raise();
}

void MprisRootAdaptor::Quit() {
    _window.quit();
}

}  // namespace orvanta
