import QtQuick
import Lumaro

// The details of one series of the catalogue.
AppScreen {
    id: root

    objectName: "SerieContent"
    // The series' series_id as text, "" where it has none.
    property string seriesId: ""
    // The catalogue record of the grid's source row.
    property record serie

    SerieContentLogic {
        id: logic

        seriesId: root.seriesId
        serie: root.serie
        favorites: FavoritesCubit
    }

    Component {
        id: serieSeasons

        SerieSeasons {}
    }

    CatalogueDetails {
        id: details

        kind: "serie"
        screen: root
        status: logic.status
        // Without episodes, the trailer where there is one.
        firstStop: logic.hasEpisodes ? details.watchNow : details.watchTrailer
        posterY: Sizing.h(20)
        name: logic.name
        poster: logic.cover
        rating: logic.rating
        backdrops: logic.backdrops // qmllint disable type
        director: logic.director
        releaseDate: logic.releaseDate
        cast: logic.cast
        genreInRow: true
        genre: logic.genre
        plot: logic.plot
        trailer: logic.trailer
        titleBar: AppBarSeries {
            objectName: "serieTitleBar"
            topMargin: Sizing.h(3)
            favorite: logic.favorite // qmllint disable unqualified
            hasFavoriteAction: true
            onFavoriteToggled: logic.toggleFavorite() // qmllint disable unqualified
        }
        canWatch: logic.hasEpisodes
        onWatchChosen: Navigator.push(serieSeasons, {
                "details": logic.details
            }, null)

        Text {
            objectName: "serieNoEpisodes"
            anchors.verticalCenter: parent.verticalCenter
            visible: !logic.hasEpisodes
            text: "No episodes yet"
            color: MyThemApp.textColor
            font: MyThemApp.titleLarge
        }
    }
}
