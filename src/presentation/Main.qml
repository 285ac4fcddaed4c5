import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumaro

ApplicationWindow {
    id: root

    width: 1280
    height: 720
    visible: true
    title: "Lumaro"
    color: Colors.backgroundStart
    font.family: MyThemApp.fontFamily
    Material.theme: Material.Dark
    Material.accent: Colors.accent
    // English (United States), left to right, whatever the machine's locale.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Component.onCompleted: {
        Navigator.stack = stack;
        // Named routes: each opening builds a new screen.
        Navigator.routes = {
            "/": splashScreen,
            "/welcome": welcomeScreen,
            "/intro": introScreen,
            "/register": registerScreen,
            "/register-tv": registerUserTv,
            "/categories-live": liveCategoriesScreen,
            "/categories-movie": movieCategoriesScreen,
            "/categories-series": seriesCategoriesScreen,
            "/settings": settingsScreen,
            "/favourite": favouriteScreen,
            "/catchup": catchUpScreen,
            "/channel-list": channelListPage
        };
        Navigator.clearAndOpen("/");
    }

    Connections {
        target: Navigator

        function onRouteMissing(route) {
            DebugLog.write("No route " + route);
        }

        function onRouteOpened(route) {
            DebugLog.write("Route " + route);
        }
    }

    Binding {
        target: Sizing
        property: "width"
        value: root.width
    }
    Binding {
        target: Sizing
        property: "height"
        value: root.height
    }
    Binding {
        target: Sizing
        property: "isTv"
        value: Helpers.isTv(root.width)
    }

    Component {
        id: splashScreen

        SplashScreen {}
    }
    Component {
        id: welcomeScreen

        WelcomeScreen {}
    }
    Component {
        id: settingsScreen

        SettingsScreen {}
    }
    Component {
        id: introScreen

        IntroScreen {}
    }
    Component {
        id: registerScreen

        RegisterScreen {}
    }
    Component {
        id: registerUserTv

        RegisterUserTv {}
    }
    Component {
        id: liveCategoriesScreen

        LiveCategoriesScreen {}
    }
    Component {
        id: movieCategoriesScreen

        MovieCategoriesScreen {}
    }
    Component {
        id: seriesCategoriesScreen

        SeriesCategoriesScreen {}
    }
    Component {
        id: favouriteScreen

        FavouriteScreen {}
    }
    Component {
        id: catchUpScreen

        CatchUpScreen {}
    }
    // A new store of favourites and a new formatter with each opening.
    Component {
        id: channelListPage

        ChannelListPage {
            storage: StorageProvider {}
            formatting: FormattingProvider {}
        }
    }

    StackView {
        id: stack

        objectName: "stack"
        anchors.fill: parent
        focus: true
    }

    RemoteControl {
        currentScreen: stack.currentItem
        onBackRequested: Navigator.back()
    }

    ToastHost {
        parent: Overlay.overlay
        anchors.fill: parent
        z: 1000
    }
}
