# Sourced by the tools that need Debian packages, so that each installs what is missing the same way.

# not_installed PACKAGE...: prints, one a line, those of the packages that dpkg does not have installed.
not_installed() {
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

# install_packages PACKAGE...: installs them with apt-get, through sudo unless root; nothing when none
# is given.
install_packages() {
    [ $# -gt 0 ] || return 0
    echo "Installing: $*"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update
    $sudo apt-get install -y --no-install-recommends "$@"
}
