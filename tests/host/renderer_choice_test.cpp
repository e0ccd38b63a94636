/*
 * Runs the choice of renderer and the search for a graphics device over tables of inputs, without
 * touching the machine's own graphics. chooseRenderer gets an environment and a callback that
 * reports the OpenGL renderer's name, or nullopt for no OpenGL, so a lambda can play any driver.
 * hasGpuDevice gets the folder to search, so a temporary one takes the place of /dev.
 */
#include "host/renderer_choice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/files.h"

using namespace orvanta;
using orvanta::testing::writeBytes;

namespace {

TEST(RendererChoiceTest, SoftwareOnlyForASoftwareRasteriserOrNoOpenGl) {
    struct Case {
        std::optional<QString> renderer;
        Renderer expected;
    };
    // The near misses matter most. The AMD name contains "LLVM" and is still hardware, so that
    // word alone must not decide, and "LLVMPIPE" has to match in capitals. An empty name is not
    // the same as nullopt: OpenGL is there, so Qt's default stays.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", Renderer::software},
        {"softpipe", Renderer::software},
        {"Software Rasterizer", Renderer::software},
        {"Mesa DRI swrast", Renderer::software},
        {"LLVMPIPE", Renderer::software},
        {std::nullopt, Renderer::software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Renderer::qtDefault},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", Renderer::qtDefault},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", Renderer::qtDefault},
        {"", Renderer::qtDefault},
    };
    for (const Case& c : cases) {
        const Renderer chosen = chooseRenderer(QProcessEnvironment(), [&] { return c.renderer; });
        EXPECT_EQ(chosen, c.expected) << c.renderer.value_or("(no OpenGL)").toStdString();
    }
}

TEST(RendererChoiceTest, TheUsersOwnBackendWinsWithoutAProbe) {
    struct Case {
        const char* variable;
        const char* value;
        Renderer expected;
        int probes;
    };
    // Even "software" gives qtDefault, because Qt reads these variables itself. An empty value
    // counts as unset: the probe runs once and its llvmpipe answer leads to software. QSG_INFO
    // names no backend, so it does not prevent the probe.
    const Case cases[] = {
        {"QT_QUICK_BACKEND", "software", Renderer::qtDefault, 0},
        {"QT_QUICK_BACKEND", "rhi", Renderer::qtDefault, 0},
        {"QSG_RHI_BACKEND", "opengl", Renderer::qtDefault, 0},
        {"QSG_RHI_BACKEND", "vulkan", Renderer::qtDefault, 0},
        {"QT_QUICK_BACKEND", "", Renderer::software, 1},
        {"QSG_RHI_BACKEND", "", Renderer::software, 1},
        {"QSG_INFO", "1", Renderer::software, 1},
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        environment.insert(c.variable, c.value);
        int probes = 0;
        const Renderer chosen = chooseRenderer(environment, [&] {
            ++probes;
            return std::optional<QString>("llvmpipe (LLVM 15.0.6, 256 bits)");
        });
        EXPECT_EQ(chosen, c.expected) << c.variable << "=" << c.value;
        EXPECT_EQ(probes, c.probes) << c.variable << "=" << c.value;
    }
}

TEST(RendererChoiceTest, AGraphicsDeviceIsADrmNodeOrNvidiasOwn) {
    struct Case {
        QStringList nodes;
        bool expected;
    };
    const Case cases[] = {
        {{}, false},
        {{"null", "tty0", "shm/"}, false},
        {{"dri/"}, false},
        {{"dri/by-path/"}, false},
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0", "nvidiactl"}, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dev;
        for (const QString& node : c.nodes) {
            const QString path = QDir(dev.path()).filePath(node);
            // A name ending in a slash becomes an empty folder. For "dri/card0" only the parent
            // "dri" is made here, and the node follows as an empty ordinary file.
            QDir().mkpath(node.endsWith('/') ? path : QFileInfo(path).path());
            if (!node.endsWith('/'))
                writeBytes(path, {});
        }
        EXPECT_EQ(hasGpuDevice(dev.path()), c.expected) << c.nodes.join(' ').toStdString();
    }
}

}  // namespace
