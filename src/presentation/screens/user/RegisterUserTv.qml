import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Lumaro

// Sign-in on wide screens, driven by a remote or a keyboard: the arrow keys
// (or Tab) move a selection through the three inputs and "Login", select (or
// Enter) focuses the selected input or signs in, typing fills the selected
// input. Arrow down past "Login" reaches the free
// channels and the maker link.
AppScreen {
    id: root

    // The input that last had the keyboard focus, where it returns from below
    // the form.
    property int lastFocusedInput: 0
    readonly property var inputs: [usernameInput, passwordInput, serverUrlInput]

    function willPop(): bool {
        return !signIn.busy;
    }

    function login() {
        signIn.signIn(usernameInput.text, passwordInput.text, serverUrlInput.text);
    }

    function select(index: int) {
        keys.below = 0;
        keys.index = index;
    }

    SignInLogic {
        id: signIn

        active: Navigator.isActive(root)
        auth: AuthBloc
        liveCategories: LiveCatyBloc
        movieCategories: MovieCatyBloc
        seriesCategories: SeriesCatyBloc
        toast: Toast
        // Home becomes the first screen: back never returns to a sign-in.
        onSignedIn: Navigator.openRoot("/welcome", root)
        onFailed: message => DebugLog.write(message)
    }

    InputGuard {
        active: signIn.busy && Navigator.isActive(root)
        onBackPressed: signIn.cancel()
    }

    TvSignInKeys {
        id: keys

        objectName: "tvSignInKeys"
        active: Navigator.isActive(root) && !signIn.busy
        onFocusInputRequested: index => root.inputs[index].input.forceActiveFocus()
        onLoginRequested: root.login()
        onPressBelowRequested: (keys.below === 1 ? freeChannels : makerLink).clicked()
        onBelowChanged: {
            if (keys.below === 1)
                freeChannels.forceActiveFocus();
            else if (keys.below === 2)
                makerLink.forceActiveFocus();
            else
                root.inputs[root.lastFocusedInput].input.forceActiveFocus();
        }
    }

    IntroImageAnimated {
        anchors.fill: parent
        fullScreen: true
        opacity: 0.1
    }

    BusyIndicator {
        objectName: "signInProgress"
        anchors.centerIn: parent
        visible: signIn.busy
        running: signIn.busy
    }

    // Hidden, not destroyed, while signing in: a failure brings back the same
    // inputs, selection and focus.
    ColumnLayout {
        objectName: "tvForm"
        anchors.centerIn: parent
        width: Sizing.w(90)
        spacing: 0
        opacity: signIn.busy ? 0 : 1

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Sizing.h(22)
            Layout.preferredHeight: Sizing.h(22)
            source: "qrc:/Lumaro/assets/images/icon.png"
            sourceSize.width: 256
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(card.implicitHeight + 40, Sizing.h(78) - Sizing.h(22))
            radius: 10
            gradient: Colors.kDecorBackground

            // A soft shadow under the card.
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.margins: -3
                radius: 13
                color: Qt.rgba(0, 0, 0, 0.38)
            }

            Flickable {
                id: scroller

                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                anchors.topMargin: 20
                anchors.bottomMargin: 20
                contentHeight: card.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                ColumnLayout {
                    id: card

                    width: scroller.width
                    spacing: 12

                    CardInputTv {
                        id: usernameInput

                        objectName: "usernameInput"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: true
                        Layout.maximumWidth: 300
                        hint: "username"
                        iconCode: 0xf007
                        selected: keys.below === 0 && keys.index === 0
                        inputFocus: true
                        onInputFocusedChanged: if (inputFocused)
                            root.lastFocusedInput = 0
                        onTapped: root.select(0)
                    }
                    CardInputTv {
                        id: passwordInput

                        objectName: "passwordInput"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: true
                        Layout.maximumWidth: 300
                        hint: "password"
                        iconCode: 0xf023
                        echoMode: TextInput.Password
                        selected: keys.below === 0 && keys.index === 1
                        onInputFocusedChanged: if (inputFocused)
                            root.lastFocusedInput = 1
                        onTapped: root.select(1)
                    }
                    CardInputTv {
                        id: serverUrlInput

                        objectName: "serverUrlInput"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillWidth: true
                        Layout.maximumWidth: 300
                        hint: "http://example.com:8080"
                        iconCode: 0xf0c1
                        selected: keys.below === 0 && keys.index === 2
                        onInputFocusedChanged: if (inputFocused)
                            root.lastFocusedInput = 2
                        onTapped: root.select(2)
                    }
                    CardButtonWatchMovie {
                        objectName: "loginButton"
                        Layout.fillWidth: true
                        Layout.preferredHeight: 50
                        text: "Login"
                        selected: keys.below === 0 && keys.index === 3
                        onClicked: root.login()
                    }
                    FreeChannelsButton {
                        id: freeChannels

                        objectName: "freeChannelsButton"
                        Layout.fillWidth: true
                    }
                    MakerLink {
                        id: makerLink

                        objectName: "makerLink"
                        Layout.alignment: Qt.AlignHCenter
                        onClicked: UrlOpener.open(FixedAddresses.makerUrl)
                    }
                }
            }
        }

        Text {
            objectName: "tvKeysHint"
            Layout.fillWidth: true
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: "Up/Down or Tab choose a field, typing fills it, OK or Enter on LOGIN signs in"
            color: Colors.secondaryText
            font: MyThemApp.bodySmall
        }

        Item {
            Layout.preferredHeight: Sizing.h(4)
        }
    }
}
