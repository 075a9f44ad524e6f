# The set-up that the scripts share. Source it; it moves to the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

is_debian_12() {
    [ -r /etc/os-release ] && (. /etc/os-release && [ "${ID:-} ${VERSION_ID:-}" = "debian 12" ])
}

# Installs whichever packages of scripts/packages.txt are missing. Anywhere but on Debian 12 it names them and stops.
install_packages() {
    [ -z "${KORVANE_SKIP_PACKAGES:-}" ] || return 0

    local package missing=() as_root=()
    for package in $(grep -v '^#' scripts/packages.txt); do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    if ! is_debian_12; then
        echo "Install your system's equivalents of these Debian packages: ${missing[*]}" >&2
        echo "Then run this again with KORVANE_SKIP_PACKAGES=1." >&2
        exit 1
    fi
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]
build() {
    cmake --preset "$1" --log-level=WARNING >/dev/null
    cmake --build --preset "$1" --target "${2:-all}"
}
