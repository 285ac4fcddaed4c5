import QtQuick
import Lumaro

// The poster of a movie or series with its rating as five stars below.
Column {
    id: root

    property string poster
    property string rating

    spacing: 10

    Rectangle {
        objectName: "posterArea"
        width: Sizing.w(18)
        height: Sizing.h(55)
        radius: 10
        color: Colors.grey
        clip: true

        WebImage {
            objectName: "posterImage"
            anchors.fill: parent
            address: root.poster
            fillMode: Image.PreserveAspectCrop
            visible: status === Image.Ready
        }
    }

    Row {
        objectName: "ratingStars"

        Repeater {
            model: StarRating.fills(root.rating)

            Item {
                required property real modelData

                objectName: "ratingStar"
                width: empty.implicitWidth
                height: empty.implicitHeight
                // How much of the star is amber, 0 to 1.
                property real fill: modelData

                FaIcon {
                    id: empty

                    code: 0xF005
                    size: 18
                    color: Colors.disabled
                }
                Item {
                    width: parent.width * parent.fill
                    height: parent.height
                    clip: true

                    FaIcon {
                        code: 0xF005
                        size: 18
                        color: Colors.amber
                    }
                }
            }
        }
    }
}
