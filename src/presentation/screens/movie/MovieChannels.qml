import QtQuick
import Lumaro

// The movies of one category as a poster grid, with the banner above the
// title bar until it is closed. The grid keeps its room, so it covers neither
// the title bar nor the posters, and scrolls away with them.
PosterGridScreen {
    id: root

    property bool bannerShown: true

    objectName: "MovieChannels"
    section: ChannelsBloc.Movies
    successKind: ChannelsBloc.MovieSuccess
    pictureRole: "stream_icon"
    idRole: "stream_id"
    details: movieContent
    idProperty: "streamId"
    recordProperty: "movie"
    headerTop: banner.visible && banner.showsPicture ? banner.height + 10 : 0
    appBar: AppBarMovie {
        hasSearch: true
    }

    Component {
        id: movieContent

        MovieContent {}
    }

    // Above everything else; only the banner's own area takes input.
    RandomImageBanner {
        id: banner

        objectName: "gridBanner"
        y: root.headerY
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
