import QtQuick
import Lumaro

// The movie categories; a category opens its poster grid.
CategoriesScreen {
    objectName: "MovieCategoriesScreen"
    bloc: MovieCatyBloc
    cellRatio: 5.0
    gridTop: 15
    gridBottom: 70
    appBar: AppBarMovie {
        hasSearch: true
    }
    onChosen: categoryId => Navigator.push(grid, {
            "categoryId": categoryId
        }, null)

    Component {
        id: grid

        MovieChannels {}
    }
}
