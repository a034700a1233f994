#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# lusedit.bat - opent een lusfile van LUSVELD in de teksteditor.
#
# Gebruik:  lusedit.bat NAAM
#
# LUSVELD roept dit aan als "lusedit.bat lusveld.lus" (opdracht ted, en new
# met breedte 0) en leest de file weer in zodra dit script klaar is.  Staat
# NAAM er niet precies zo, dan wordt hij gezocht zonder op hoofd- en kleine
# letters te letten (LUSVELD.LUS telt ook); is er ook dan niets, dan opent de
# editor NAAM als nieuwe file.
#
# De editor is $VISUAL, anders $EDITOR, anders de eerste die er is van
# sensible-editor, editor, nano en vi.  $VISUAL en $EDITOR mogen argumenten
# bevatten ("code -w"); ze worden op spaties gesplitst.  Een editor die niet
# wacht tot u klaar bent (een venster-editor zonder -w of --wait) laat
# LUSVELD de oude file lezen: kies er een die wacht.
#
# Afloopstatus: die van de editor; 1 als er geen editor is, 2 bij een
# verkeerde aanroep.  Bij een fout staat de melding op het scherm tot Enter,
# want LUSVELD tekent direct daarna zijn eigen scherm.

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

# Laat een melding staan tot de gebruiker Enter geeft, maar alleen als er
# iemand aan het toetsenbord zit.
wacht_op_enter() {
    if [ -t 0 ]; then
        printf '%s' 'Druk op Enter om terug te gaan naar LUSVELD.' >&2
        read -r _ || :
    fi
}

# Start de editoropdracht $1 (eventueel met argumenten) op de lusfile en
# eindigt het script; keert terug als de opdracht er niet is.
probeer() {
    [ -n "$1" ] || return 1
    set -f
    # shellcheck disable=SC2086
    set -- $1
    set +f
    [ $# -gt 0 ] || return 1
    command -v "$1" >/dev/null 2>&1 || return 1
    "$@" "$pad"
    status=$?
    if [ $status -ne 0 ]; then
        printf 'De editor %s stopte met een fout (status %s).\n' \
            "$1" "$status" >&2
        printf '%s\n' "LUSVELD leest nu de lusfile zoals hij op schijf staat." >&2
        wacht_op_enter
    fi
    exit $status
}

if [ $# -lt 1 ] || [ -z "$1" ]; then
    echo 'Gebruik: lusedit.bat NAAM   (opent de lusfile NAAM in de editor)' >&2
    exit 2
fi

naam=$1
case $naam in
    */*)
        map=${naam%/*}
        [ -n "$map" ] || map=/
        kort=${naam##*/}
        ;;
    *)
        map=.
        kort=$naam
        ;;
esac
if [ -e "$naam" ] || ! pad=$(zoek "$map" "$kort"); then
    pad=$naam
fi
# Een naam die met een streepje begint, zou de editor als optie lezen.
case $pad in
    -*) pad=./$pad ;;
esac

probeer "${VISUAL:-}"
probeer "${EDITOR:-}"
for kandidaat in sensible-editor editor nano vi; do
    probeer "$kandidaat"
done

echo 'Geen teksteditor gevonden om de lusfile te bewerken.' >&2
echo 'Stel VISUAL of EDITOR in (bijvoorbeeld: export EDITOR=nano)' >&2
echo 'of installeer een editor zoals nano.' >&2
echo 'LUSVELD leest nu de lusfile zoals hij op schijf staat.' >&2
wacht_op_enter
exit 1
