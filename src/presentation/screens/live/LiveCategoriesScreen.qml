import QtQuick
import Lumaro

// The live categories; a category opens its channels.
CategoriesScreen {
    id: root

    objectName: "LiveCategoriesScreen"
    bloc: LiveCatyBloc
    appBar: AppBarLive {}
    onChosen: categoryId => Navigator.push(channels, {
            "categoryId": categoryId
        }, null)

    Connections {
        target: root.categories

        function onSearchChanged() {
            DebugLog.write("search :" + root.categories.search);
        }
    }

    Component {
        id: channels

        LiveChannelsScreen {}
    }
}
