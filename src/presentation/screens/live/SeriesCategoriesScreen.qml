import QtQuick
import Lumaro

// The series categories. Their grid is not built yet: a choice only says so.
CategoriesScreen {
    objectName: "SeriesCategoriesScreen"
    bloc: SeriesCatyBloc
    statePrefix: "SeriesCaty"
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
    onChosen: categoryId => DebugLog.write("No series grid yet for category " + categoryId)
}
