import QtQuick
import Lumaro

// The details of one movie of the catalogue.
AppScreen {
    id: root

    objectName: "MovieContent"
    // The movie's stream_id as text, "" where it has none.
    property string streamId: ""
    // The catalogue record of the grid's source row.
    property record movie

    function _watchNow() {
        // A movie seen in part asks first where it plays from.
        resumeChoice.ask(logic.resumePosition, startPosition => {
                if (!Navigator.isActive(root))
                    return;
                const link = logic.startWatching();
                if (link === "")
                    return;
                Navigator.push(player, {
                        "link": link,
                        "title": logic.name,
                        "isLive": false,
                        "startPosition": startPosition
                    }, result => logic.playerClosed(result === undefined ? null : result));
            });
    }

    Component {
        id: player

        FullVideoScreen {}
    }

    MovieContentLogic {
        id: logic

        auth: AuthBloc
        watching: WatchingCubit
        favorites: FavoritesCubit
        streamId: root.streamId
        movie: root.movie
        onChanged: {
            // The details take the focus only from a screen that still has it.
            if (logic.status === "loaded" && Navigator.isActive(root) && root.activeFocus)
                Qt.callLater(() => { // qmllint disable type
                    if (Navigator.isActive(root) && root.activeFocus)
                        details.watchNow.forceActiveFocus();
                });
        }
    }

    CatalogueDetails {
        id: details

        kind: "movie"
        screen: root
        status: logic.status
        name: logic.name
        poster: logic.poster
        rating: logic.rating
        backdrops: logic.backdrops // qmllint disable type
        director: logic.director
        releaseDate: logic.releaseDate
        hasDuration: true
        duration: logic.duration
        cast: logic.cast
        genre: logic.genre
        plot: logic.plot
        trailer: logic.trailer
        titleBar: AppBarMovie {
            objectName: "movieTitleBar"
            favorite: logic.favorite // qmllint disable unqualified
            hasFavoriteAction: true
            onFavoriteToggled: logic.toggleFavorite() // qmllint disable unqualified
        }
        progress: logic.progress
        watched: logic.watched
        onWatchChosen: root._watchNow()
    }

    DialogResumeChoice {
        id: resumeChoice
    }
}
