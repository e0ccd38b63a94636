#pragma once

#include <QString>
#include <functional>

#include "player/radio_handler.h"

namespace orvanta::cli {

// `play --split-songs DIR`: every whole song of the run (from the frame its title arrived at to
// the next title, after the first title of a station) goes to its own file in `folder`, named
// and tagged as "Save song" does; the song a stop cuts, or a failed write, is not kept. A file
// that cannot be made or written calls `failed` with the reason.
void splitSongs(RadioHandler& handler, const AppSettings& settings, QString folder,
                std::function<void(QString)> failed);

}  // namespace orvanta::cli
