#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# docsee.bat - toont een document van de ringleidingprogramma's op het scherm.
#
# Gebruik:  docsee.bat NAAM
#
# STARTMNU roept dit aan met de naam van een document of formulier, zoals
# "docsee.bat leesdit.doc".  De naam wordt gezocht zonder op hoofd- en kleine
# letters te letten (het menu vraagt "lusveld.doc", op schijf kan het
# LUSVELD.DOC heten): eerst in de huidige map (de werkmap van de gebruiker,
# waar ook eigen kopieën kunnen staan), dan in de map waar dit script zelf
# staat (daar zijn de documenten naast de programma's geïnstalleerd).
#
# Het bestand gaat naar de pager van de gebruiker: $PAGER, anders less,
# anders more, anders cat.
#
# Afloopstatus: die van de pager; 1 als het bestand niet gevonden is,
# 2 bij een verkeerde aanroep.

# Schrijft het pad van het gewone bestand NAAM in MAP ($2 in $1), zonder op
# hoofd- en kleine letters te letten; status 1 als het er niet is.  Een
# precies passende naam gaat voor.  De naam gaat via de omgeving naar awk,
# zodat geen enkel teken ervan als opdracht of patroon gelezen wordt.
zoek() {
    [ -d "$1" ] || return 1
    if [ -f "$1/$2" ]; then
        printf '%s\n' "$1/$2"
        return 0
    fi
    zoek_pad=$(ZOEKNAAM=$2 awk 'BEGIN {
            w = tolower(ENVIRON["ZOEKNAAM"])
            for (i = 1; i < ARGC; i++) {
                n = ARGV[i]
                sub(/.*\//, "", n)
                if (tolower(n) == w) { print ARGV[i]; exit 0 }
            }
            exit 1
        }' "$1"/* "$1"/.[!.]*) || return 1
    [ -f "$zoek_pad" ] || return 1
    printf '%s\n' "$zoek_pad"
}

# De map van dit script, ook als het via PATH of een koppeling gestart is.
scriptmap() {
    sm_pad=$0
    case $sm_pad in
        */*) ;;
        *) sm_pad=$(command -v -- "$sm_pad" 2>/dev/null) || return 1 ;;
    esac
    if command -v readlink >/dev/null 2>&1; then
        sm_echt=$(readlink -f -- "$sm_pad" 2>/dev/null) && sm_pad=$sm_echt
    fi
    (cd -P -- "$(dirname -- "$sm_pad")" 2>/dev/null && pwd -P)
}

# Zoekt NAAM in de huidige map en daarna in de map van het script.
vind() {
    case $1 in
        */*)
            vind_map=${1%/*}
            [ -n "$vind_map" ] || vind_map=/
            zoek "$vind_map" "${1##*/}"
            return
            ;;
    esac
    zoek . "$1" && return 0
    vind_map=$(scriptmap) || return 1
    [ -n "$vind_map" ] || return 1
    zoek "$vind_map" "$1"
}

# Laat een melding staan tot de gebruiker Enter geeft, maar alleen als er
# iemand aan het toetsenbord zit: het menu tekent zijn scherm direct daarna.
wacht_op_enter() {
    if [ -t 0 ]; then
        printf '%s' 'Druk op Enter om terug te gaan.' >&2
        read -r _ || :
    fi
}

if [ $# -lt 1 ] || [ -z "$1" ]; then
    echo 'Gebruik: docsee.bat NAAM   (toont het document NAAM)' >&2
    exit 2
fi

naam=$1
if ! pad=$(vind "$naam"); then
    printf 'Bestand niet gevonden: %s\n' "$naam" >&2
    wacht_op_enter
    exit 1
fi
# Een naam die met "-" begint is toch een bestandsnaam, geen optie.
case $pad in
    -*) pad=./$pad ;;
esac

# De documenten zijn UTF-8. Staat de taalinstelling op iets anders (de
# C-locale van een kale sessie), dan zou less de letters met accent en de
# blokjes als <C3><AB> tonen; zeg less dan zelf hoe de tekst gecodeerd is.
if [ -z "${LESSCHARSET:-}" ] && [ -z "${LESSCHARDEF:-}" ]; then
    case $(locale charmap 2>/dev/null) in
        UTF-8 | utf-8 | utf8) ;;
        *) LESSCHARSET=utf-8; export LESSCHARSET ;;
    esac
fi

# $PAGER mag argumenten bevatten ("less -R"); het wordt op spaties gesplitst,
# zonder jokertekens uit te vouwen.  De bestandsnaam blijft een geheel.
if [ -n "${PAGER:-}" ]; then
    set -f
    # shellcheck disable=SC2086
    set -- $PAGER
    set +f
    if [ $# -gt 0 ] && command -v "$1" >/dev/null 2>&1; then
        exec "$@" "$pad"
    fi
fi
if command -v less >/dev/null 2>&1; then
    exec less "$pad"
fi
if command -v more >/dev/null 2>&1; then
    exec more "$pad"
fi

# Geen pager: dan maar in een keer, en wachten zodat het einde leesbaar blijft.
cat "$pad"
status=$?
wacht_op_enter
exit $status
