import QtQuick
import Lumaro

// The series of one category as a poster grid.
PosterGridScreen {
    objectName: "SeriesChannels"
    section: ChannelsBloc.Series
    successKind: ChannelsBloc.SeriesSuccess
    pictureRole: "cover"
    idRole: "series_id"
    details: serieContent
    idProperty: "seriesId"
    recordProperty: "serie"
    headerHeight: 150
    appBar: AppBarSeries {
        hasSearch: true
        topMargin: Sizing.h(3)
    }

    Component {
        id: serieContent

        SerieContent {}
    }
}
