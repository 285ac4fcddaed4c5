import QtQuick
import Lumaro

// The series categories; a category opens its poster grid.
CategoriesScreen {
    objectName: "SeriesCategoriesScreen"
    bloc: SeriesCatyBloc
    headerHeight: 120
    cellRatio: 4.9
    gridLeft: Sizing.w(5)
    gridRight: Sizing.w(5)
    gridTop: 15
    gridBottom: 15
    hasBanner: false
    appBar: AppBarSeries {
        hasSearch: true
        topMargin: Sizing.h(2)
    }
    onChosen: categoryId => Navigator.push(grid, {
            "categoryId": categoryId
        }, null)

    Component {
        id: grid

        SeriesChannels {}
    }
}
