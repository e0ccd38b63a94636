import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Below the last hit: progress while a page loads, else "Try again" after a failed page or
// "Show more" while there are more; always the credit line for the catalog's data.
ColumnLayout {
    id: footer

    required property CatalogSearch search

    // Its button took the keyboard's focus.
    signal focusEntered

    readonly property var colors: App.appearance.colors

    spacing: 8

    Item {
        implicitHeight: 8
    }

    BusyIndicator {
        objectName: "pageProgress"
        Layout.alignment: Qt.AlignHCenter
        visible: footer.search.loading
        running: visible
    }

    CatalogButton {
        objectName: "pageButton"
        Layout.alignment: Qt.AlignHCenter
        visible: !footer.search.loading && (footer.search.failed || footer.search.hasMore)
        text: footer.search.failed ? qsTr("Try again") : qsTr("Show more")
        onClicked: footer.search.failed ? footer.search.retry() : footer.search.showMore()
        onActiveFocusChanged: if (activeFocus) footer.focusEntered()
    }

    Label {
        objectName: "credit"
        Layout.fillWidth: true
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("Data: %1").arg(footer.search.creditDomain)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 12
        color: footer.colors.onSurfaceVariant
    }
}
