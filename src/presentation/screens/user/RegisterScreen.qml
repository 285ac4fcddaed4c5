import QtQuick
import QtQuick.Layouts
import Lumaro

// Sign-in on ordinary screens: account name, user name, password and server
// address, or an M3U link that fills the last three.
AppScreen {
    id: root

    function willPop(): bool {
        return !signIn.busy;
    }

    // An input left empty is named, and takes the focus (an M3U link fills
    // all but the account name, which is easily missed).
    function addUser() {
        const required = [[accountName, "Account name"], [username, "Username"], [password, "Password"], [serverUrl, "Server address"]];
        for (const [input, name] of required) {
            if (input.text.length === 0) {
                Toast.showTopNotice("Add User", name + " is required");
                input.forceActiveFocus();
                return;
            }
        }
        signIn.signIn(username.text, password.text, serverUrl.text);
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
    }

    InputGuard {
        active: signIn.busy && Navigator.isActive(root)
        onBackPressed: signIn.cancel()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true

            IconButton {
                objectName: "backButton"
                iconCode: 0xf060
                onClicked: Navigator.back()
            }
            Item {
                Layout.fillWidth: true
            }
            TextLinkButton {
                objectName: "addM3uButton"
                iconCode: 0xf0c1
                text: "ADD M3U"
                onClicked: Navigator.openDialog(m3uDialog)
            }
        }

        Flickable {
            id: scroller

            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: form

                width: scroller.width
                spacing: 14

                Image {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(Sizing.h(22), 160)
                    Layout.preferredHeight: Layout.preferredWidth
                    source: "qrc:/Lumaro/assets/images/icon.png"
                    sourceSize.width: 256
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "SignIn to discover all movies & tv shows & lives tv,\nand enjoy our features."
                    color: MyThemApp.textColor
                    font: MyThemApp.bodyMedium
                }
                RegisterInput {
                    id: accountName

                    objectName: "accountNameInput"
                    Layout.fillWidth: true
                    placeholderText: "Account Name"
                    iconCode: 0xf015
                    focus: true
                }
                RegisterInput {
                    id: username

                    objectName: "usernameInput"
                    Layout.fillWidth: true
                    placeholderText: "Username"
                    iconCode: 0xf007
                }
                RegisterInput {
                    id: password

                    objectName: "passwordInput"
                    Layout.fillWidth: true
                    placeholderText: "Password"
                    iconCode: 0xf023
                    echoMode: TextInput.Password
                }
                RegisterInput {
                    id: serverUrl

                    objectName: "serverUrlInput"
                    Layout.fillWidth: true
                    placeholderText: "http://example.com:8080"
                    iconCode: 0xf0c1
                    inputMethodHints: Qt.ImhUrlCharactersOnly
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    FaIcon {
                        code: 0xf05a
                        size: 12
                    }
                    Text {
                        text: "By registering, you are agreeing to our "
                        color: MyThemApp.textColor
                        font: MyThemApp.bodySmall
                    }
                    TextLinkButton {
                        objectName: "termsLink"
                        padding: 2
                        text: "privacy policy."
                        color: Qt.rgba(Colors.accent.r, Colors.accent.g, Colors.accent.b, 0.7)
                        labelFont: MyThemApp.titleSmall
                        onClicked: UrlOpener.open(FixedAddresses.termsOfServiceUrl)
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
            }
        }

        CardTallButton {
            objectName: "addUserButton"
            Layout.fillWidth: true
            text: "Add User"
            busy: signIn.busy
            onClicked: root.addUser()
        }
    }

    DialogM3uLink {
        id: m3uDialog

        objectName: "m3uDialog"
        onLinkRead: account => {
            username.text = account.username;
            password.text = account.password;
            serverUrl.text = account.serverUrl;
        }
    }
}
