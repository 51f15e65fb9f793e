#!/usr/bin/env python3
"""Synthesises the sounds that come with Lunavell: the reminder's default chime (spring.wav) and
the quick introduction's greeting (intro.wav). Run by hand; the files are kept in res/sounds/."""
import math
import pathlib
import struct
import wave

RATE = 22050


def note(frequency, seconds, volume=0.35):
    """A bell-like note: a soft attack, then a long decay, with a quiet octave above."""
    samples = []
    count = int(RATE * seconds)
    for i in range(count):
        t = i / RATE
        envelope = min(1.0, t / 0.01) * math.exp(-3.5 * t / seconds)
        value = math.sin(2 * math.pi * frequency * t) + 0.3 * math.sin(4 * math.pi * frequency * t)
        samples.append(volume * envelope * value / 1.3)
    return samples


def mix(parts):
    """parts: (start in seconds, samples); the sum of all, placed in time."""
    length = max(int(start * RATE) + len(samples) for start, samples in parts)
    out = [0.0] * length
    for start, samples in parts:
        offset = int(start * RATE)
        for i, value in enumerate(samples):
            out[offset + i] += value
    return out


def save(path, samples):
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        peak = max(1.0, max(abs(v) for v in samples))
        file.writeframes(b"".join(struct.pack("<h", int(32767 * v / peak * 0.8)) for v in samples))


out = pathlib.Path(__file__).resolve().parent.parent / "res" / "sounds"
out.mkdir(parents=True, exist_ok=True)
# Two notes a fifth apart, twice: a reminder that is noticed but does not startle.
save(out / "spring.wav", mix([(0.0, note(784, 0.7)), (0.18, note(1175, 0.9)),
                              (0.7, note(784, 0.7)), (0.88, note(1175, 1.0))]))
# A rising major chord, one note after another.
save(out / "intro.wav", mix([(0.0, note(523, 1.2)), (0.2, note(659, 1.2)), (0.4, note(784, 1.4)),
                             (0.6, note(1047, 1.6))]))
