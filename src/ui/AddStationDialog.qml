import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Checks a link and stores the station; `stationAdded` reports the stored one.
Dialog {
    id: dialog

    property var _flow

    signal stationAdded(string id, string name)

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    onAboutToShow: {
        _flow = App.newAddStationFlow()
        _flow.added.connect((id, name) => {
                                close()
                                stationAdded(id, name)
                            })
    }
    onClosed: {
        if (_flow)
            _flow.close()
    }

    ColumnLayout {
        TextField {
            id: link

            focus: true
            Accessible.name: "Link"
        }
        TextField {
            id: name

            Accessible.name: "Name"
        }
        Label {
            text: dialog._flow ? dialog._flow.message : ""
            textFormat: Text.PlainText
        }
    }

    footer: DialogButtonBox {
        Button {
            text: "Cancel"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            text: "Add"
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            enabled: !(dialog._flow && dialog._flow.checking)
            onClicked: dialog._flow.submit(link.text, name.text)
        }
    }
}
