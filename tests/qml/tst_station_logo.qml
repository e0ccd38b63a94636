import QtQuick
import QtQuick.Window
import QtTest
import Orvanta
import OrvantaTest

TestCase {
    name: "StationLogo"
    when: windowShown
    visible: true  // a TestCase hides itself, and with it what the tests put in it
    width: 200
    height: 200

    Component {
        id: logoComponent
        StationLogo {}
    }

    function placeholderShown(logo) {
        return findChild(logo, "placeholder").visible
    }

    function test_the_radio_icon_stands_in_data() {
        return [
            {tag: "no URL", url: function() { return "" }},
            {tag: "a URL that fails", url: function() { return Rig.serveImage(8, 8).replace("8x8", "none") }},
        ]
    }

    function test_the_radio_icon_stands_in(data) {
        const logo = createTemporaryObject(logoComponent, this, {url: data.url(), size: 40})
        const image = findChild(logo, "image")
        if (logo.url !== "")
            tryVerify(() => image.status === Image.Error, 5000)
        verify(placeholderShown(logo))
        compare(findChild(logo, "placeholder").name, "radio")
    }

    // A file of the machine is never read on a station file's word, nor any other scheme.
    function test_only_web_addresses_are_loaded_data() {
        return [
            {tag: "file", url: function() { return Rig.imageFile(8, 8) }},
            {tag: "ftp", url: function() { return Rig.serveImage(8, 8).replace("http:", "ftp:") }},
        ]
    }

    function test_only_web_addresses_are_loaded(data) {
        const before = Rig.imageRequests
        const logo = createTemporaryObject(logoComponent, this, {url: data.url(), size: 40})
        wait(200)
        compare(findChild(logo, "image").status, Image.Null)
        verify(placeholderShown(logo))
        compare(Rig.imageRequests, before)
    }

    function test_the_url_is_requested_as_written() {
        const query = "?name=a%20b&next=%2Fx&v=1"
        const logo = createTemporaryObject(logoComponent, this, {url: Rig.serveImage(8, 8) + query, size: 40})
        tryVerify(() => findChild(logo, "image").status === Image.Ready, 5000)
        compare(Rig.lastImageTarget, "/8x8.png" + query)
    }

    // An answer that never ends is cut off at 1 MiB: the radio icon stays, the connection ends.
    function test_an_endless_image_is_cut_off() {
        const logo = createTemporaryObject(logoComponent, this, {url: Rig.serveEndlessImage(), size: 40})
        const image = findChild(logo, "image")
        tryVerify(() => image.status === Image.Error, 3000)
        verify(placeholderShown(logo))
        tryVerify(() => Rig.imageConnections === 0, 3000)
    }

    // Scaled in its own format, a two-colour image came out as a dithered dot grid.
    function test_a_palette_image_keeps_its_colours_when_scaled() {
        const logo = createTemporaryObject(logoComponent, this, {url: Rig.servePaletteImage(400, 400), size: 96})
        const image = findChild(logo, "image")
        tryVerify(() => image.status === Image.Ready, 5000)
        waitForRendering(logo)
        const grab = grabImage(logo)
        const red = Qt.rgba(200 / 255, 40 / 255, 40 / 255, 1)
        for (let x = 4; x < 44; x += 3) {
            for (let y = 20; y < 80; y += 7) {
                verify(Qt.colorEqual(grab.pixel(x, y), red), `${x},${y}: ${grab.pixel(x, y)}`)
                verify(Qt.colorEqual(grab.pixel(95 - x, y), "white"), `${95 - x},${y}: ${grab.pixel(95 - x, y)}`)
            }
        }
    }

    function test_a_wide_image_is_decoded_at_the_shown_width_and_letter_boxed() {
        const logo = createTemporaryObject(logoComponent, this, {url: Rig.serveImage(400, 100), size: 96})
        const image = findChild(logo, "image")
        tryVerify(() => image.status === Image.Ready, 5000)
        verify(!placeholderShown(logo))
        const width = Math.round(96 * Screen.devicePixelRatio)
        compare(image.sourceSize.width, width)
        compare(image.implicitWidth, width)  // decoded at that width, not at 400
        compare(image.paintedWidth, 96)
        compare(image.paintedHeight, 24)
        waitForRendering(logo)
        const grab = grabImage(logo)
        const red = Qt.rgba(200 / 255, 40 / 255, 40 / 255, 1)
        verify(Qt.colorEqual(grab.pixel(48, 48), red), grab.pixel(48, 48))  // the image's middle
        verify(!Qt.colorEqual(grab.pixel(48, 20), red))  // above it: the letter box
        verify(!Qt.colorEqual(grab.pixel(48, 76), red))  // below it
        verify(Qt.colorEqual(grab.pixel(6, 38), red), grab.pixel(6, 38))
        if (logo.masked)  // the software scene graph draws no rounded corners
            verify(!Qt.colorEqual(grab.pixel(0, 36), red))
    }
}
