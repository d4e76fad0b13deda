#!/usr/bin/env bash
# Synthesises the nine table sounds with sox and writes them as MP3 to assets/audio/.
#   tools/sounds/make.sh [output folder]      (default: assets/audio of this tree)
# Needs sox with MP3 support (packages sox, libsox-fmt-mp3; see scripts/deps).
# Noise is seeded (sox -R), so a rerun gives the same audio.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../../assets/audio}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

RATE=44100
SOX=(sox -R -V${SOX_VERBOSITY:-1})
# Loudness targets (dBFS): every sound is brought to the same loudness (see finish) unless that
# would push its peak above the ceiling.
TARGET_LOUDNESS=-16
PEAK_CEILING=-1.5

calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

# tone FILE LENGTH FREQ DECAY [PARTIALS...]: a soft bell or mallet note: sine partials
# ("ratio:weight"), 4 ms attack, exponential decay reaching -60 dB after DECAY seconds (the
# upper partials die away sooner). The note is LENGTH seconds long.
tone() {
    local file=$1 len=$2 f=$3 decay=$4
    shift 4
    # sox's "l" fade falls by 100 dB over its length.
    local fl
    fl=$(calc "$decay * 100 / 60")
    local parts=("$file.p0.wav")
    "${SOX[@]}" -n -r $RATE -c 1 "$file.p0.wav" synth "$fl" sine "$f" vol 0.3 \
        fade l 0.004 "$fl" "$(calc "$fl - 0.004")" pad 0 "$len" trim 0 "$len"
    local i=1
    for p in "$@"; do
        local pl
        pl=$(calc "$fl * 0.6")
        "${SOX[@]}" -n -r $RATE -c 1 "$file.p$i.wav" synth "$pl" sine "$(calc "$f * ${p%%:*}")" \
            vol "$(calc "0.3 * ${p##*:}")" fade l 0.002 "$pl" "$(calc "$pl - 0.002")" pad 0 "$len" trim 0 "$len"
        parts+=("$file.p$i.wav")
        i=$((i + 1))
    done
    if [ ${#parts[@]} -gt 1 ]; then
        mix "$file" "${parts[@]}"
    else
        cp "${parts[0]}" "$file"
    fi
    rm -f "$file".p*.wav
}

# at FILE SECONDS: delays a file by padding silence in front.
at() { "${SOX[@]}" "$1" "$1.tmp.wav" pad "$2"; mv "$1.tmp.wav" "$1"; }

# mix OUT IN...: sums the inputs (no scaling), padding shorter ones with silence.
mix() {
    local o=$1
    shift
    local args=()
    for f in "$@"; do args+=(-v 1 "$f"); done
    "${SOX[@]}" -m "${args[@]}" "$o"
}

# loudness FILE: RMS level (dBFS) of the loudest 50 ms of the file.
loudness() {
    sox "$1" -t dat - | awk -v rate="$(soxi -r "$1")" '
        /^;/ { next }
        { b = int(n / (rate / 100)); sq[b] += $2 * $2; n++ }
        END {
            blk = rate / 100; best = 1e-12
            for (i = 0; i + 4 <= b; i++) {
                s = 0; for (j = 0; j < 5; j++) s += sq[i + j]
                if (s > best) best = s
            }
            printf "%.2f", 10 * log(best / (5 * blk)) / log(10)
        }'
}

# finish NAME WAV LENGTH [squeeze]: trims to LENGTH, fades the tail, levels, encodes to MP3.
# Loudness is taken as the RMS of the loudest 50 ms window, which tracks how loud a short sound
# seems far better than the RMS of the whole file. With "squeeze", a click is first softly
# compressed so that its body, not only its attack, reaches the level.
finish() {
    local name=$1 wav=$2 len=$3 squeeze=${4:-}
    local fx=(trim 0 "$len" fade q 0 "$len" 0.03 highpass 40 lowpass 11000)
    [ -n "$squeeze" ] && fx+=(compand 0.001,0.04 -80,-80,-30,-22,0,-10 0 -90 0.001)
    "${SOX[@]}" "$wav" lev.wav "${fx[@]}"
    local stats loud peak gain
    stats="$(sox lev.wav -n stats 2>&1)"
    loud=$(loudness lev.wav)
    peak=$(awk '/^Pk lev dB/ { print $4 }' <<<"$stats")
    gain=$(calc "($TARGET_LOUDNESS) - ($loud)")
    if awk "BEGIN { exit !(($peak) + ($gain) > ($PEAK_CEILING)) }"; then
        gain=$(calc "($PEAK_CEILING) - ($peak)")
    fi
    [ "${SOX_VERBOSITY:-1}" -ge 2 ] && echo "level $name: loudness $loud dB, peak $peak dB, gain $gain dB" >&2
    "${SOX[@]}" lev.wav -C 128 "$out/$name.mp3" gain "$gain"
    rm -f lev.wav
}

# --- bet_jos: a short stack of clay chips dropped on the felt (three clicks)
chip() { # FILE CENTRE-HZ
    "${SOX[@]}" -n -r $RATE -c 1 n.wav synth 0.05 whitenoise sinc "$(calc "$2 * 0.7")-$(calc "$2 * 1.4")" \
        fade l 0.0005 0.05 0.045
    tone t.wav 0.05 "$2" 0.045 1.51:0.5
    mix "$1" n.wav t.wav
    rm -f n.wav t.wav
}
chip c1.wav 3600; chip c2.wav 4200; chip c3.wav 3300
at c2.wav 0.055; at c3.wav 0.125
"${SOX[@]}" c3.wav c3q.wav vol 0.7
mix bet.wav c1.wav c2.wav c3q.wav
"${SOX[@]}" bet.wav bet2.wav reverb 20 50 30
finish bet_jos bet2.wav 0.32

# --- check: two knuckle knocks on the wooden rail
knock() {
    tone k1.wav 0.12 310 0.07 2.28:0.4 3.86:0.15
    tone k2.wav 0.12 170 0.09
    "${SOX[@]}" -n -r $RATE -c 1 kn.wav synth 0.03 brownnoise lowpass 2500 fade l 0.001 0.03 0.028 vol 0.7
    mix "$1" k1.wav k2.wav kn.wav
    rm -f k1.wav k2.wav kn.wav
}
knock k_a.wav; knock k_b.wav
at k_b.wav 0.14
"${SOX[@]}" k_b.wav k_b2.wav vol 0.85
mix check.wav k_a.wav k_b2.wav
"${SOX[@]}" check.wav check2.wav reverb 15 50 20
finish check check2.wav 0.4

# --- fold: a soft swish of cards slid away
"${SOX[@]}" -n -r $RATE -c 1 sw1.wav synth 0.34 pinknoise sinc 700-3200 fade h 0.14 0.34 0.2
"${SOX[@]}" -n -r $RATE -c 1 sw2.wav synth 0.30 pinknoise sinc 1800-6000 fade h 0.12 0.30 0.18 vol 0.6
at sw2.wav 0.05
mix fold.wav sw1.wav sw2.wav
"${SOX[@]}" fold.wav fold2.wav flanger 0 2 0 50 0.5 sine
finish fold fold2.wav 0.38

# --- carte_intoarce: a card turned over (short swish, then the snap on the felt)
flip() { # FILE CENTRE-HZ LEVEL
    "${SOX[@]}" -n -r $RATE -c 1 fs.wav synth 0.05 pinknoise sinc 1200-5000 fade h 0.04 0.05 0.01 vol 0.35
    "${SOX[@]}" -n -r $RATE -c 1 fn.wav synth 0.06 whitenoise sinc "$(calc "$2 * 0.5")-$(calc "$2 * 1.6")" \
        fade l 0.001 0.06 0.055
    tone ft.wav 0.05 "$(calc "$2 * 0.25")" 0.04
    "${SOX[@]}" ft.wav ft2.wav vol 0.25
    at fn.wav 0.045; at ft2.wav 0.045
    mix "$1.m.wav" fs.wav fn.wav ft2.wav
    "${SOX[@]}" "$1.m.wav" "$1" vol "$3"
    rm -f fs.wav fn.wav ft.wav ft2.wav "$1.m.wav"
}
flip flip.wav 3000 1
"${SOX[@]}" flip.wav flip2.wav reverb 15 50 25
finish carte_intoarce flip2.wav 0.18 squeeze

# --- impart_carti: cards slid off the deck one after another over a soft sliding bed, for
#     5.5 s (ten players take about 5 s). The card rate on screen follows the frame rate, so the
#     flicks come about every 0.2 s, a little irregular, rather than on a grid the eye could check.
deal=()
for i in $(seq 0 26); do
    f=$(( 2400 + (i * 397) % 1100 ))
    v=$(calc "0.8 + ((($i * 7) % 5) / 20)")
    gap=$(calc "0.2 + ((($i * 37) % 7) - 3) / 100")
    flip "d$i.wav" "$f" "$v"
    "${SOX[@]}" "d$i.wav" "d${i}p.wav" pad 0 0.3 trim 0 "$gap"
    deal+=("d${i}p.wav")
done
"${SOX[@]}" "${deal[@]}" flicks.wav
"${SOX[@]}" -n -r $RATE -c 1 bed.wav synth 5.6 pinknoise sinc 900-4000 vol 0.1 tremolo 4.3 60
mix deal.wav flicks.wav bed.wav
"${SOX[@]}" deal.wav deal2.wav reverb 15 50 25
finish impart_carti deal2.wav 5.52 squeeze

# --- rand_jucator: a gentle two-note "your turn" chime, rising a fourth
tone r1.wav 0.6 1318.51 0.55 2:0.25 3:0.06
tone r2.wav 0.6 1760.00 0.55 2:0.25 3:0.06
at r2.wav 0.13
mix turn.wav r1.wav r2.wav
"${SOX[@]}" turn.wav turn2.wav reverb 30 50 50
finish rand_jucator turn2.wav 0.78

# --- win: a quick sparkling arpeggio when the winner's chips arrive (G major)
notes=(783.99 987.77 1174.66 1567.98)
parts=()
for i in 0 1 2 3; do
    tone "w$i.wav" 0.55 "${notes[$i]}" 0.5 2:0.3 3:0.08 4.2:0.04
    at "w$i.wav" "$(calc "$i * 0.07")"
    parts+=("w$i.wav")
done
mix win.wav "${parts[@]}"
"${SOX[@]}" win.wav win2.wav reverb 35 50 60
finish win win2.wav 0.85

# --- bet_win: a short brass-like fanfare opening each showdown (C major, ta-ta-taaa)
brass() { # FILE LENGTH FREQ
    "${SOX[@]}" -n -r $RATE -c 1 b1.wav synth "$2" sawtooth "$3" vol 0.25 lowpass 2200 lowpass 3000 \
        fade t 0.025 "$2" "$(calc "$2 * 0.45")"
    "${SOX[@]}" -n -r $RATE -c 1 b2.wav synth "$2" sine "$3" vol 0.15 fade t 0.02 "$2" "$(calc "$2 * 0.45")"
    mix "$1" b1.wav b2.wav
    rm -f b1.wav b2.wav
}
brass f1.wav 0.16 523.25
brass f2.wav 0.16 659.25; at f2.wav 0.15
brass f3.wav 0.75 783.99; at f3.wav 0.30
brass f4.wav 0.75 1046.50; at f4.wav 0.30
brass f5.wav 0.75 659.25; at f5.wav 0.30
"${SOX[@]}" f5.wav f5q.wav vol 0.6
mix fan.wav f1.wav f2.wav f3.wav f4.wav f5q.wav
"${SOX[@]}" fan.wav fan2.wav tremolo 5.5 12 reverb 40 50 70
finish bet_win fan2.wav 1.3

# --- level_up: a bright rising chime (C major arpeggio to the octave) with a shimmer
notes=(1046.50 1318.51 1567.98 2093.00)
parts=()
for i in 0 1 2 3; do
    tone "l$i.wav" 1.1 "${notes[$i]}" 1.0 2:0.2 3:0.05
    at "l$i.wav" "$(calc "$i * 0.09")"
    parts+=("l$i.wav")
done
tone ls.wav 0.9 4186.01 0.85
"${SOX[@]}" ls.wav ls2.wav vol 0.18 tremolo 9 60
at ls2.wav 0.3
mix lvl.wav "${parts[@]}" ls2.wav
"${SOX[@]}" lvl.wav lvl2.wav reverb 45 50 80
finish level_up lvl2.wav 1.6

echo "sounds written to $out:"
printf '  %-18s %8s %8s %8s %10s\n' file seconds "peak dB" "RMS dB" "loudest 50 ms dB"
for f in "$out"/*.mp3; do
    stats="$(sox "$f" -n stats 2>&1)"
    printf '  %-18s %8.3f %8s %8s %10s\n' "$(basename "$f")" "$(soxi -D "$f")" \
        "$(awk '/^Pk lev dB/ { print $4 }' <<<"$stats")" "$(awk '/^RMS lev dB/ { print $4 }' <<<"$stats")" \
        "$(loudness "$f")"
done
