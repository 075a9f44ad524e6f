#include "cast/MoviePlayer.h"

namespace Kv {
namespace {

struct Players {
    Weak<MoviePlayer> installed;
    MoviePlayer absent;
};

// Never destroyed: a cast may be deleted from a static destructor.
Players& ThePlayers() {
    static Players* const players = new Players;
    return *players;
}

}  // namespace

void MoviePlayer::Install(MoviePlayer* player) {
    ThePlayers().installed = player;
}

MoviePlayer& MoviePlayer::Current() {
    Players& players = ThePlayers();
    return players.installed ? *players.installed : players.absent;
}

}  // namespace Kv
