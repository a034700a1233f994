#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# docpri.bat - drukt een document van de ringleidingprogramma's af.
#
# Gebruik:  docpri.bat NAAM
#
# STARTMNU roept dit aan met de naam van een document of formulier, zoals
# "docpri.bat lusform.txt".  De naam wordt gezocht zonder op hoofd- en kleine
# letters te letten: eerst in de huidige map (de werkmap van de gebruiker),
# dan in de map waar dit script zelf staat.
#
# Afdrukken gaat met lp, of anders met lpr, naar de standaardprinter (of de
# printer in $LPDEST of $PRINTER, zoals lp en lpr die zelf kiezen).
#
# Afloopstatus: 0 als de printopdracht is aangenomen; 1 als het bestand niet
# gevonden is, 2 bij een verkeerde aanroep, 3 als lp en lpr allebei
# ontbreken, 4 als de printopdracht mislukt.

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
    echo 'Gebruik: docpri.bat NAAM   (drukt het document NAAM af)' >&2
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

# De printopdracht krijgt de kale bestandsnaam als titel van de opdracht.
titel=${pad##*/}
if command -v lp >/dev/null 2>&1; then
    lp -t "$titel" "$pad"
    status=$?
elif command -v lpr >/dev/null 2>&1; then
    lpr -J "$titel" "$pad"
    status=$?
else
    echo 'Afdrukken lukt niet: geen printer gevonden (lp/lpr ontbreekt).' >&2
    wacht_op_enter
    exit 3
fi

if [ "$status" -ne 0 ]; then
    printf 'Afdrukken van %s is mislukt.\n' "$naam" >&2
    echo 'Kijk of er een printer is ingesteld en aan staat (lpstat -p -d).' >&2
    wacht_op_enter
    exit 4
fi
exit 0
