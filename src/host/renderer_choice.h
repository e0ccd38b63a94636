#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <optional>

namespace orvanta {

enum class Renderer {
    qtDefault,  // Qt Quick's choice: the OpenGL renderer on Linux
    software,   // QSGRendererInterface::Software: redraws only what changed
};

// The renderer string of an OpenGL context (GL_RENDERER), or none when no context can be made.
using OpenGlProbe = std::function<std::optional<QString>()>;

// The renderer for the window: the user's own QT_QUICK_BACKEND or QSG_RHI_BACKEND decides
// (Qt then reads it itself) and `probe` is not called; otherwise the software renderer when
// OpenGL is a software rasteriser or missing altogether.
Renderer chooseRenderer(const QProcessEnvironment& environment, const OpenGlProbe& probe);

// Whether the device folder (/dev) holds a graphics device node: a DRM device (dri/card*,
// dri/renderD*) or one of NVIDIA's own driver (nvidia*). Without one, OpenGL can only be a
// rasteriser on the CPU.
bool hasGpuDevice(const QString& devices = QStringLiteral("/dev"));

// Asks a throwaway offscreen OpenGL context for its renderer string. Needs a QGuiApplication.
std::optional<QString> probeOpenGlRenderer();

// Chooses with the real environment and probe and applies the choice to every window made
// afterwards.
void applyRendererChoice();

}  // namespace orvanta
