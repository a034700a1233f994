#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# kblok.com - het kladblok van de ringleidingprogramma's.
#
# STARTMNU start dit met Ctrl-N.  Het opent het kladblok "kladblok.txt" in de
# huidige map (de werkmap van het project) in de teksteditor van de
# gebruiker; een ontbrekend kladblok wordt eerst aangemaakt.  Een al
# bestaand kladblok wordt gevonden zonder op hoofd- en kleine letters te
# letten (KLADBLOK.TXT telt ook).
#
# De editor is $VISUAL, anders $EDITOR, anders de eerste die er is van
# sensible-editor, editor, nano en vi.  $VISUAL en $EDITOR mogen argumenten
# bevatten ("code -w"); ze worden op spaties gesplitst.
#
# Afloopstatus: die van de editor; 1 als het kladblok niet aangemaakt kan
# worden of als er geen editor is.

# Schrijft het pad van het gewone bestand NAAM in MAP ($2 in $1), zonder op
# hoofd- en kleine letters te letten; status 1 als het er niet is.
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
# iemand aan het toetsenbord zit: het menu tekent zijn scherm direct daarna.
wacht_op_enter() {
    if [ -t 0 ]; then
        printf '%s' 'Druk op Enter om terug te gaan.' >&2
        read -r _ || :
    fi
}

# Start de editoropdracht $1 (eventueel met argumenten) op het kladblok en
# eindigt het script met haar status; keert terug als de opdracht er niet is.
probeer() {
    [ -n "$1" ] || return 1
    set -f
    # shellcheck disable=SC2086
    set -- $1
    set +f
    [ $# -gt 0 ] || return 1
    command -v "$1" >/dev/null 2>&1 || return 1
    "$@" "$pad"
    exit $?
}

if ! pad=$(zoek . kladblok.txt); then
    pad=./kladblok.txt
    if ! : >>"$pad"; then
        echo 'Het kladblok kladblok.txt kan hier niet worden aangemaakt.' >&2
        wacht_op_enter
        exit 1
    fi
fi

probeer "${VISUAL:-}"
probeer "${EDITOR:-}"
for kandidaat in sensible-editor editor nano vi; do
    probeer "$kandidaat"
done

echo 'Geen teksteditor gevonden voor het kladblok.' >&2
echo 'Stel VISUAL of EDITOR in (bijvoorbeeld: export EDITOR=nano)' >&2
echo 'of installeer een editor zoals nano.' >&2
wacht_op_enter
exit 1
