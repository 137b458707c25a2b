"""Advance widths of a TrueType font, read from its own tables: 'head' for
the units per em, 'hhea' and 'hmtx' for the advance of each glyph, 'cmap'
(format 4, Unicode BMP) for the glyph of each character. Enough to measure
a line of text as a renderer lays it out without kerning."""

import struct

DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


class Font:
    def __init__(self, path=DEJAVU_SANS):
        with open(path, "rb") as f:
            data = f.read()
        count = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for k in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * k:28 + 16 * k])
            tables[tag.decode()] = (offset, length)
        head = tables["head"][0]
        self.units_per_em = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        self.ascent, self.descent = struct.unpack(">hh", data[hhea + 4:hhea + 8])  # descent < 0
        metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * k:hmtx + 4 * k + 2])[0]
                         for k in range(metrics)]
        self.glyphs = self._cmap(data, tables["cmap"][0])

    @staticmethod
    def _cmap(data, cmap):
        count = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        for k in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * k:cmap + 12 + 8 * k])
            at = cmap + offset
            if platform == 3 and encoding == 1 and struct.unpack(">H", data[at:at + 2])[0] == 4:
                return Font._format4(data, at)
        raise ValueError("no Unicode BMP cmap of format 4")

    @staticmethod
    def _format4(data, at):
        segments = struct.unpack(">H", data[at + 6:at + 8])[0] // 2
        ends_at = at + 14
        starts_at = ends_at + 2 * segments + 2
        deltas_at = starts_at + 2 * segments
        offsets_at = deltas_at + 2 * segments
        glyphs = {}
        for s in range(segments):
            end, = struct.unpack(">H", data[ends_at + 2 * s:ends_at + 2 * s + 2])
            start, = struct.unpack(">H", data[starts_at + 2 * s:starts_at + 2 * s + 2])
            delta, = struct.unpack(">h", data[deltas_at + 2 * s:deltas_at + 2 * s + 2])
            range_offset, = struct.unpack(">H", data[offsets_at + 2 * s:offsets_at + 2 * s + 2])
            for code in range(start, min(end, 0xfffe) + 1):
                if range_offset == 0:
                    glyph = (code + delta) & 0xffff
                else:
                    where = offsets_at + 2 * s + range_offset + 2 * (code - start)
                    glyph, = struct.unpack(">H", data[where:where + 2])
                    if glyph:
                        glyph = (glyph + delta) & 0xffff
                glyphs[chr(code)] = glyph
        return glyphs

    def advance(self, ch):
        glyph = self.glyphs.get(ch, 0)
        return self.advances[min(glyph, len(self.advances) - 1)]

    def width(self, text, size):
        """The advance of text at font size size, in the same units as size."""
        return sum(self.advance(ch) for ch in text) * size / self.units_per_em
