pragma ComponentBehavior: Bound

import QtQuick
import Lumaro

// The seasons of a series beside the chosen season's episodes; an episode
// chosen plays in the full-screen player and its position is recorded.
AppScreen {
    id: root

    property serieDetails details

    objectName: "SerieSeasons"

    // The title bar asks for the focus too: the seasons take it first.
    Component.onCompleted: seasonList.focus = true

    function _play(index: int) {
        // A second select while the player opens reaches this screen no more.
        if (!Navigator.isActive(root))
            return;
        const opening = logic.play(index);
        if (!opening.link)
            return;
        resumeChoice.ask(opening.resumePosition, startPosition => {
                if (Navigator.isActive(root))
                    Navigator.push(fullVideoScreen, {
                            "link": opening.link,
                            "title": opening.title,
                            "isLive": false,
                            "startPosition": startPosition
                        }, result => logic.finished(result));
            });
    }

    SerieSeasonsLogic {
        id: logic

        details: root.details
        auth: AuthBloc
        watching: WatchingCubit
    }

    Component {
        id: fullVideoScreen

        FullVideoScreen {}
    }

    DialogResumeChoice {
        id: resumeChoice
    }

    Item {
        anchors.fill: parent
        // An empty page until an account is signed in.
        visible: AuthBloc.kind === AuthBloc.Success

        CardMovieImagesBackground {
            objectName: "seasonsBackdrop"
            anchors.fill: parent
            pictures: logic.backdrops // qmllint disable type
        }

        Item {
            id: content

            x: 10
            y: Sizing.h(20)
            width: parent.width - 20
            height: parent.height - y

            ListView {
                id: seasonList

                objectName: "seasonList"
                width: Sizing.w(22)
                height: Math.min(contentHeight, content.height)
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                focus: true
                model: logic.seasons
                onCurrentIndexChanged: logic.selectedSeason = currentIndex
                delegate: CardSeasonItem {
                    required property int index
                    required property string modelData

                    objectName: "season_" + modelData
                    width: seasonList.width
                    seasonKey: modelData
                    selected: index === logic.selectedSeason
                    onActiveFocusChanged: {
                        if (activeFocus)
                            seasonList.currentIndex = index;
                    }
                    onClicked: {
                        seasonList.currentIndex = index;
                        forceActiveFocus();
                    }
                }
            }

            ListView {
                id: episodeList

                objectName: "episodeList"
                x: seasonList.width
                width: content.width - seasonList.width
                height: content.height
                clip: true
                spacing: 0
                model: logic.episodes
                delegate: CardEpisodeItem {
                    required property int index
                    required title
                    required plot
                    required image
                    required duration
                    required progress
                    required watched

                    objectName: "episode_" + index
                    width: episodeList.width
                    highlighted: index === logic.highlightedEpisode
                    onActiveFocusChanged: {
                        if (activeFocus)
                            logic.highlightedEpisode = index;
                    }
                    onClicked: {
                        episodeList.currentIndex = index;
                        root._play(index);
                    }
                }
            }
        }

        AppBarSeries {
            objectName: "seasonsTitleBar"
            width: parent.width
            topMargin: Sizing.h(3)
            favorite: false
            hasFavoriteAction: false
        }
    }
}
