"""Audio: speech from espeak-ng, effects and music from sox, every file encoded to mp3 by LAME.

All tools run with fixed settings (sox -R makes its noise repeatable; LAME writes no tags
beyond its own info frame), so the same manifest gives byte-identical files.
"""

import os
import re
import subprocess
import tempfile
import wave

import numpy

from . import core

VOICE = ["-v", "en-us+f3", "-s", "135", "-p", "68", "-a", "160"]
RATE = ["-r", "22050", "-c", "1"]
LAME = ["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "48", "--resample", "22.05"]

NOTE_NAMES = {"do": "C5", "re": "D5", "mi": "E5", "fa": "F5", "sol": "G5", "la": "A5", "ti": "B5", "doo": "C6"}


def _tool_env(home):
    """The environment every audio tool runs in: the same on any machine and for any user.

    espeak-ng links the PulseAudio client even when it only writes a file. For a user who has no
    ~/.config/pulse yet (a new machine or account) the client's first contact sets itself up and
    the speech of that run differs from the next; pointed at a sound server that does not exist,
    the client gives up at once and the output is the same every time. HOME and the XDG folders
    are a private empty folder, so nothing of the user's own set-up reaches the tools."""
    return {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "LC_ALL": "C.UTF-8",
        "TZ": "UTC",
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_RUNTIME_DIR": home,
        "PULSE_SERVER": "unix:" + os.path.join(home, "no-sound-server"),
        "PULSE_RUNTIME_PATH": home,
    }


def _run(cmd, stdin=None):
    with tempfile.TemporaryDirectory() as home:
        r = subprocess.run(cmd, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=_tool_env(home))
    if r.returncode != 0:
        raise RuntimeError("%s failed: %s" % (" ".join(cmd), r.stderr.decode("utf-8", "replace").strip()))


def encode(wav_path, mp3_path):
    core.ensure_dir(mp3_path)
    tmp = mp3_path + ".tmp"
    _run(LAME + [wav_path, tmp])
    os.replace(tmp, mp3_path)


def speech(text, mp3_path, voice=None):
    """Speaks text with the child-friendly voice; silence around the words is trimmed to a short margin."""
    with tempfile.TemporaryDirectory() as d:
        raw = os.path.join(d, "raw.wav")
        wav = os.path.join(d, "out.wav")
        _run(["espeak-ng"] + (voice or VOICE) + ["-w", raw, text])
        trim_silence(raw, wav, lead=0.03, tail=0.08)
        encode(wav, mp3_path)


def trim_silence(src, dst, lead, tail, threshold=0.005):
    """Copies a 16-bit mono wav without its silent ends, keeping lead/tail seconds around the sound."""
    with wave.open(src, "rb") as w:
        rate, width, channels = w.getframerate(), w.getsampwidth(), w.getnchannels()
        samples = numpy.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    if width != 2 or channels != 1:
        raise RuntimeError("%s: expected 16-bit mono speech" % src)
    loud = numpy.flatnonzero(numpy.abs(samples.astype(numpy.int32)) > threshold * 32768)
    if loud.size:
        samples = samples[loud[0]:loud[-1] + 1]
    pad_lead = numpy.zeros(int(rate * lead), dtype="<i2")
    pad_tail = numpy.zeros(int(rate * tail), dtype="<i2")
    with wave.open(dst, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(numpy.concatenate([pad_lead, samples, pad_tail]).tobytes())


# Effect recipes: each a list of sox segments; a segment is the argument list after "sox -n out.wav".
# Segments of one effect are joined end to end ("seq") or mixed ("mix").
def _notes(notes, dur, kind="pluck", gap=0.0, fade=None):
    chain = []
    for i, n in enumerate(notes):
        if i:
            chain.append(":")
        chain += ["synth", str(dur), kind, n]
        if fade is not None:
            chain += ["fade", "q", "0.005", str(dur), str(fade)]
        if gap:
            chain += ["pad", "0", str(gap)]
    return chain


EFFECTS = {
    "clap": lambda p: ("seq", [["synth", "0.035", "pinknoise", "fade", "q", "0", "0.035", "0.03", "bandpass", "1400",
                                 "1.2q", "gain", "12", "pad", "0", str(p.get("gap", 0.09))]] * p.get("count", 6)),
    "pop": lambda p: ("mix", [["synth", "0.09", "sine", "%d-%d" % (p.get("high", 900), p.get("low", 180)), "fade", "q",
                                "0", "0.09", "0.07"],
                               ["synth", "0.03", "whitenoise", "fade", "q", "0", "0.03", "0.028", "gain", "-8"]]),
    "ding": lambda p: ("seq", [_notes(p.get("notes", ["C6", "E6"]), p.get("dur", 0.35), "pluck")]),
    "chime": lambda p: ("seq", [_notes(p.get("notes", ["C6", "E6", "G6", "C7"]), p.get("dur", 0.12), "sine",
                                       fade=p.get("dur", 0.12) * 0.8) + ["reverb", "40"]]),
    "buzz": lambda p: ("seq", [["synth", str(p.get("dur", 0.25)), "square", "%d-%d" % (p.get("high", 320), p.get("low", 220)),
                                 "gain", "-14", "fade", "q", "0.01", str(p.get("dur", 0.25)), "0.08"]] * p.get("count", 2)),
    "sweep": lambda p: ("seq", [["synth", str(p.get("dur", 0.25)), p.get("wave", "sine"),
                                  "%d-%d" % (p.get("start", 300), p.get("end", 900)), "fade", "q", "0.01",
                                  str(p.get("dur", 0.25)), str(p.get("dur", 0.25) * 0.5), "gain", "-4"]]),
    "noise": lambda p: ("seq", [["synth", str(p.get("dur", 0.4)), p.get("color", "pinknoise"), "fade", "q",
                                  str(p.get("attack", 0.12)), str(p.get("dur", 0.4)), str(p.get("release", 0.2)),
                                  p.get("filter", "highpass"), str(p.get("freq", 600))]
                                 + (["1q"] if p.get("filter") == "bandpass" else []) + ["gain", str(p.get("gain", -6))]]),
    "engine": lambda p: ("mix", [["synth", str(p.get("dur", 1.0)), "sawtooth", str(p.get("freq", 55)), "tremolo", "18", "60",
                                   "lowpass", "500", "gain", "-6", "fade", "q", "0.1", str(p.get("dur", 1.0)), "0.2"],
                                  ["synth", str(p.get("dur", 1.0)), "brownnoise", "lowpass", "300", "gain", "-10"]]),
    "horn": lambda p: ("mix", [["synth", str(p.get("dur", 0.5)), "square", str(p.get("freq", 392)), "lowpass", "1800",
                                 "gain", "-14", "fade", "q", "0.02", str(p.get("dur", 0.5)), "0.05"],
                                ["synth", str(p.get("dur", 0.5)), "square", str(p.get("freq", 392) * 1.26), "lowpass",
                                 "1800", "gain", "-16", "fade", "q", "0.02", str(p.get("dur", 0.5)), "0.05"]]),
    "boom": lambda p: ("seq", [["synth", str(p.get("dur", 0.8)), "brownnoise", "lowpass", "250", "fade", "q", "0",
                                 str(p.get("dur", 0.8)), str(p.get("dur", 0.8) * 0.9), "gain", "6"]]),
    "tick": lambda p: ("seq", [["synth", "0.02", "square", "2000", "fade", "q", "0", "0.02", "0.015", "gain", "-10",
                                 "pad", "0", "0.48"]] * p.get("count", 4)),
    "note": lambda p: ("seq", [["synth", str(p.get("dur", 0.6)), p.get("wave", "pluck"), p["note"], "fade", "q", "0.005",
                                 str(p.get("dur", 0.6)), str(p.get("dur", 0.6) * 0.7)]]),
    "drum": lambda p: ("mix", [["synth", "0.3", "sine", "%d-%d" % (p.get("high", 150), p.get("low", 50)), "fade", "q", "0",
                                 "0.3", "0.28", "gain", "4"],
                                ["synth", "0.08", "whitenoise", "fade", "q", "0", "0.08", "0.07", "gain",
                                 str(p.get("snap", -12))]]),
}


def _sox_segment(args, path):
    _run(["sox", "-R", "-n"] + RATE + [path] + args)


def _numbers(desc):
    """Manifest values filled from templates arrive as text; recipe parameters are numbers."""
    out = {}
    for k, v in desc.items():
        if isinstance(v, str) and re.fullmatch(r"-?\d+(\.\d+)?", v):
            v = float(v) if "." in v else int(v)
        out[k] = v
    return out


def effect(desc, mp3_path):
    desc = _numbers(desc)
    kind = desc["sound"]
    mode, segments = EFFECTS[kind](desc)
    with tempfile.TemporaryDirectory() as d:
        parts = []
        for i, seg in enumerate(segments):
            p = os.path.join(d, "s%d.wav" % i)
            _sox_segment(seg, p)
            parts.append(p)
        out = os.path.join(d, "out.wav")
        if len(parts) == 1:
            _run(["sox", "-R", parts[0], out, "norm", "-1"])
        elif mode == "mix":
            _run(["sox", "-R", "-m"] + parts + [out, "norm", "-1"])
        else:
            _run(["sox", "-R"] + parts + [out, "norm", "-1"])
        if "volume" in desc:
            out2 = os.path.join(d, "vol.wav")
            _run(["sox", "-R", out, out2, "vol", str(desc["volume"])])
            out = out2
        encode(out, mp3_path)


# Music: a short loop built from a melody over a bass line; "bars" repeats of the pattern.
SCALES = {
    "major": ["C", "D", "E", "F", "G", "A", "B"],
}


def music(desc, mp3_path):
    melody = desc.get("melody", ["C5", "E5", "G5", "E5", "F5", "A5", "G5", "E5"])
    bass = desc.get("bass", ["C3", "F3", "G3", "C3"])
    beat = desc.get("beat", 0.3)
    repeats = desc.get("repeats", 2)
    wave = desc.get("wave", "pluck")
    with tempfile.TemporaryDirectory() as d:
        mel = os.path.join(d, "mel.wav")
        bas = os.path.join(d, "bas.wav")
        _sox_segment(_notes(melody * repeats, beat, wave, fade=beat * 0.9) + ["gain", "-3"], mel)
        bass_dur = beat * len(melody) / len(bass)
        _sox_segment(_notes(bass * repeats, bass_dur, "triangle", fade=bass_dur * 0.6) + ["gain", "-9"], bas)
        out = os.path.join(d, "out.wav")
        _run(["sox", "-R", "-m", mel, bas, out, "norm", "-3"])
        encode(out, mp3_path)
