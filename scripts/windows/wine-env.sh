# Sourced by the Windows scripts: the Wine commands (Debian's wine64 alone
# puts them in /usr/lib/wine) and a quiet Wine that offers to install
# neither Mono nor Gecko.
WINE=${WINE:-$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)}
WINESERVER=${WINESERVER:-$(command -v wineserver || echo /usr/lib/wine/wineserver64)}
export WINE WINESERVER
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
