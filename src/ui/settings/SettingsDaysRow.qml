pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanta

// Days of the week, Monday (1) to Sunday (7), each a round toggle under the row's title with
// the day's short name in the interface language. A toggle reports the whole new set of days.
Control {
    id: row

    property string title
    property var days: []

    signal chosen(var days)

    readonly property var colors: App.appearance.colors
    readonly property var dayLocale: Qt.locale(App.appearance.language)

    function _with(day, on) {
        const others = row.days.filter(d => d !== day)
        return (on ? others.concat([day]) : others).sort((a, b) => a - b)
    }

    Layout.fillWidth: true
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 12

    contentItem: ColumnLayout {
        spacing: 8

        SettingsRowText {
            Layout.fillWidth: true
            title: row.title
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6

            Repeater {
                model: 7

                AbstractButton {
                    id: toggle

                    required property int index
                    readonly property int day: index + 1

                    objectName: "day" + day
                    width: 44
                    height: 44
                    checkable: true
                    checked: row.days.indexOf(day) >= 0
                    focusPolicy: Qt.StrongFocus
                    // Qt counts the week from Sunday (0).
                    text: row.dayLocale.dayName(day % 7, Locale.ShortFormat)
                    Accessible.name: row.dayLocale.dayName(day % 7, Locale.LongFormat)
                    Keys.onReturnPressed: _toggleByKey()
                    Keys.onEnterPressed: _toggleByKey()
                    onToggled: row.chosen(row._with(day, checked))

                    function _toggleByKey() {
                        toggle.toggle()
                        toggle.toggled()
                    }

                    background: Rectangle {
                        radius: width / 2
                        color: toggle.checked ? row.colors.primary : "transparent"
                        border.width: toggle.visualFocus ? 2 : toggle.checked ? 0 : 1
                        border.color: toggle.visualFocus ? (toggle.checked ? row.colors.onSurface
                                                                           : row.colors.primary)
                                                         : row.colors.outline

                        Rectangle {
                            anchors.fill: parent
                            radius: parent.radius
                            color: toggle.checked ? row.colors.onPrimary : row.colors.onSurface
                            opacity: toggle.pressed ? 0.12
                                                    : toggle.hovered || toggle.visualFocus ? 0.08 : 0
                        }
                    }

                    contentItem: Label {
                        text: toggle.text
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 13
                        color: toggle.checked ? row.colors.onPrimary : row.colors.onSurface
                    }
                }
            }
        }
    }
}
