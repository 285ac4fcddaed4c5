import QtQuick
import QtTest
import Lumaro

Item {
    id: root

    width: 1280
    height: 720

    // A screen with a banner flag of its own, set when the screen opens.
    AppScreen {
        id: screen

        property bool showBanner: true

        anchors.fill: parent

        RandomImageBanner {
            id: banner

            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: 600
            height: 120
            visible: screen.showBanner
            onCloseRequested: screen.showBanner = false
        }
    }

    Component {
        id: bannerComponent

        RandomImageBanner {}
    }

    LoadingWidget {
        id: loadingView

        width: 400
        height: 400
        visible: false
    }

    Text {
        id: headline

        font: MyThemApp.headlineLarge
        text: "Lumaro"
    }
    FaIcon {
        id: solidHeart

        code: 0xF004
    }
    FaIcon {
        id: regularHeart

        code: 0xF004
        regular: true
    }
    WebImage {
        id: poster
    }
    Image {
        id: intro

        source: "qrc:/Lumaro/assets/images/intro h.jpeg"
    }

    TestCase {
        name: "SharedLook"
        when: windowShown

        function cleanup() {
            Sizing.width = 1280;
            Sizing.height = 720;
        }

        function test_bannerKeepsItsPictureAcrossRedraws() {
            const kept = banner.pictureAddress.toString();
            verify(/^https:\/\/banners\.example\.net\/lumaro\/banner-\d\d\.jpg$/.test(kept), kept);
            for (let i = 0; i < 5; ++i)
                screen.redraw();
            Sizing.width = 1000;
            verify(screen.redraws > 5, "a window size change redraws the screen");
            compare(banner.pictureAddress.toString(), kept, "each redraw would fetch it again");

            const seen = {};
            for (let i = 0; i < 40; ++i) {
                const other = bannerComponent.createObject(screen);
                seen[other.pictureAddress.toString()] = true;
                other.destroy();
            }
            verify(Object.keys(seen).length > 1, "each new banner draws its picture");
        }

        // The placeholder hosts answer nothing: the banner shows nothing at
        // all, not a lone close mark.
        function test_bannerWithoutPictureShowsNothing() {
            const close = findChild(banner, "bannerClose");
            const picture = findChild(banner, "bannerPicture");
            tryVerify(() => picture.status !== Image.Loading, 15000);
            verify(!picture.visible);
            verify(!close.visible, "an invisible control is no focus stop");
        }

        function test_textRolesAndIconsUseTheApplicationFonts() {
            compare(headline.fontInfo.family, "Roboto");
            compare(headline.font.weight, Font.Bold);
            compare(headline.font.pixelSize, 24);
            Sizing.width = 1920;
            Sizing.height = 1080;
            compare(headline.font.pixelSize, 36, "points grow with the window");
            Sizing.width = 400;
            Sizing.height = 300;
            compare(headline.font.pixelSize, 18, "and stop shrinking at 0.75");
            compare(solidHeart.fontInfo.family, "Font Awesome 6 Free");
            verify(solidHeart.contentWidth > 0);
            compare(regularHeart.fontInfo.family, "Font Awesome 6 Free");
        }

        function test_loadingViewShowsProgressWhileLoading() {
            const indicator = findChild(loadingView, "loadingIndicator");
            verify(!indicator.visible);
            loadingView.visible = true;
            loadingView.loading = true;
            verify(indicator.visible);
            loadingView.loading = false;
            verify(!indicator.visible);
            loadingView.visible = false;
        }

        function test_webImagesOnlyFromHttp() {
            poster.address = "https://127.0.0.1:1/poster.jpg";
            compare(poster.source, "image://quiet/" + encodeURIComponent("https://127.0.0.1:1/poster.jpg"));
            poster.address = "file:///etc/hostname";
            compare(poster.source, "");
            poster.address = "null";
            compare(poster.source, "");
        }

        function test_helpersFromQml() {
            compare(Helpers.expirationDate(null), "error date");
            compare(Helpers.expirationDate("1735689600"), "01 Jan, 2025");
            compare(Helpers.getDurationMovie(undefined), "");
            compare(Helpers.getDurationMovie("00:45:00"), " 45m ");
            compare(Helpers.getTimeFromDate("2024-03-01 21:05:00"), "9:05 PM");
            verify(!Helpers.isTv(950));
            verify(Helpers.isTv(951));
            compare(Sizing.size, Qt.size(1280, 720));
        }

        function test_picturesAreInTheResources() {
            tryCompare(intro, "status", Image.Ready);
            compare(intro.sourceSize, Qt.size(1920, 1080));
        }
    }
}
