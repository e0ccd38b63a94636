#include "host/renderer_choice.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <array>

namespace orvanta {

namespace {

bool isSoftwareRasteriser(const QString& renderer) {
    // Mesa's names for its CPU drivers: "llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe" and the
    // old "Software Rasterizer" (swrast).
    static constexpr std::array kNames{"llvmpipe", "softpipe", "swrast", "software rasterizer"};
    for (const char* name : kNames) {
        if (renderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace

Renderer chooseRenderer(const QProcessEnvironment& environment, const OpenGlProbe& probe) {
    // Qt reads an empty variable as none set, and so does this choice.
    if (!environment.value("QT_QUICK_BACKEND").isEmpty() ||
        !environment.value("QSG_RHI_BACKEND").isEmpty())
        return Renderer::qtDefault;
    const std::optional<QString> renderer = probe();
    return !renderer || isSoftwareRasteriser(*renderer) ? Renderer::software : Renderer::qtDefault;
}

bool hasGpuDevice(const QString& devices) {
    const QDir dev(devices);
    return !QDir(dev.filePath("dri"))
                .entryList({"card*", "renderD*"}, QDir::System | QDir::Files)
                .isEmpty() ||
           !dev.entryList({"nvidia*"}, QDir::System | QDir::Files).isEmpty();
}

std::optional<QString> probeOpenGlRenderer() {
    QOpenGLContext context;
    if (!context.create())
        return std::nullopt;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto* name = context.functions()->glGetString(GL_RENDERER);
    const std::optional<QString> renderer =
        name ? std::optional(QString::fromLatin1(reinterpret_cast<const char*>(name)))
             : std::nullopt;
    context.doneCurrent();
    return renderer;
}

void applyRendererChoice() {
    // Measured under Xvfb on Mesa llvmpipe (wide window, whole process): playing a station
    // with the panel changing several times a second costs 23 % of a core with the OpenGL
    // renderer, which redraws the whole window each frame, and 6 % with the software renderer,
    // which redraws what changed (orvanta-cli alone: 3.5 %). Idle both 0 %; peak RSS 190 against
    // 162 MiB; first frame 0.81 against 0.65 s. The price: the software renderer does not draw
    // layer effects, so the Material style's shadows, raised button backgrounds and switch
    // handles are missing there.
    // Without a graphics device the probe would only load Mesa's CPU rasteriser to be told so,
    // and with it LLVM: some 50 MiB that stay resident for the program's life.
    const auto probe = [] { return hasGpuDevice() ? probeOpenGlRenderer() : std::nullopt; };
    if (chooseRenderer(QProcessEnvironment::systemEnvironment(), probe) == Renderer::software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace orvanta
