import QtQuick
import Lumaro

// The movies of one category as a poster grid, with the banner over the
// title bar until it is closed.
PosterGridScreen {
    id: root

    property bool bannerShown: true

    objectName: "MovieChannels"
    section: ChannelsBloc.Movies
    successKind: "ChannelsMovieSuccess"
    pictureRole: "stream_icon"
    idRole: "stream_id"
    details: movieContent
    idProperty: "streamId"
    recordProperty: "movie"
    appBar: AppBarMovie {
        hasSearch: true
    }

    Component {
        id: movieContent

        MovieContent {}
    }

    // Above everything else; only the banner's own area takes input.
    RandomImageBanner {
        objectName: "gridBanner"
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        z: 2
        visible: root.bannerShown
        onCloseRequested: root.bannerShown = false

        MouseArea {
            anchors.fill: parent
            z: -1
        }
    }
}
