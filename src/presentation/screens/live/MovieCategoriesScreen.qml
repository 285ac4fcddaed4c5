import QtQuick
import Lumaro

// The movie categories. Their grid is not built yet: a choice only says so.
CategoriesScreen {
    objectName: "MovieCategoriesScreen"
    bloc: MovieCatyBloc
    statePrefix: "MovieCaty"
    cellRatio: 5.0
    gridTop: 15
    gridBottom: 70
    appBar: AppBarMovie {
        hasSearch: true
    }
    onChosen: categoryId => DebugLog.write("No movie grid yet for category " + categoryId)
}
