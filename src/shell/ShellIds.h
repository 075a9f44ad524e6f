#pragma once

/// The states of `AppScript`. Those that a game enters itself say so.
namespace ShellState {
enum : int {
    StartUp = 0,
    Splash = 1,      ///< Lasts until the game enters `SplashStep` or `NextPage`.
    SplashStep = 2,  ///< Starts the menu loader. 2 to 5 are the game's, which ends them with `NextPage`.
    NextPage = 6,
    Connect = 7,
    Menu = 8,
    MenuShown = 9,
    ServerReply = 10,
    MenuIdle = 11,
    Start = 13,
    LeaveMenu = 14,
    GameCast = 15,
    GameStart = 16,
    Restart = 17,    ///< For the game: play again.
    LeaveGame = 18,  ///< For the game: back to the menu.
    MenuCast = 19,
    GameEnd = 20,
    Quit = 21,  ///< For the game: fade out and quit.
    QuitFade = 22,
    Exit = 23,
    PageRead = 24,
    PageShow = 25,
    PageHide = 26,
    EndOfSplash = 27,
    FirstGameState = 100,  ///< This one and all above are the game's. It begins on a black screen.
};
}  // namespace ShellState

/// The buttons of the menu. The id of a start button is the variant of the game that it starts.
namespace ShellButtonId {
enum : int {
    FirstStart = 1,
    LastStart = 10,
    Quit = 11,
    Options = 12,
    Rules = 13,
    HostLink = 14,
    PlayAs = 15,
    Update = 16,
    DistLink = 17,
};
}  // namespace ShellButtonId

/// The dialogs of the shell, and those that they open.
namespace ShellDialogId {
enum : int {
    PlayAs = 1,
    EnterName = 2,
    DeleteName = 3,
    Options = 4,
    Rules = 5,
    HighDetail = 6,
    TellAFriend = 7,
    MailConfirmation = 8,
    UpdateOffer = 60,
    PromotionOffer = 61,
    Connecting = 62,
    ConnectionProblem = 63,
};
}  // namespace ShellDialogId
