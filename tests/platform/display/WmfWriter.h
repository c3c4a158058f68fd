/*
 * Builds a small metafile in memory for tests. Each drawing call appends one record to records_:
 * its size in 16-bit words, a function code, then 16-bit parameters. Data() then adds an end
 * record, a fixed header and, if placeable_ is set, a placeable header in front. Pen, Brush and
 * Font each write their creating record and then a record holding the next slot number, so slots
 * are handed out in call order. The header's object count comes from the public field objects, not
 * from next_.
 */
#pragma once
// A minimal metafile writer for tests: just the records the tests need.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

class WmfWriter {
public:
    // The window origin and extent are written first, so every later record is drawn in a width by
    // height logical space.
    explicit WmfWriter(int width, int height, bool placeable = true) : w_(width), h_(height), placeable_(placeable)
    {
        Rec(0x020B, {0, 0});              // window origin (y, x)
        Rec(0x020C, {std::int16_t(h_), std::int16_t(w_)});   // window extent (y, x)
    }
    void Pen(std::uint32_t colour, int width, int style = 0)
    {
        // The colour is split into low and high words, for example 0x00FF8040 gives 0x8040 then
        // 0x00FF; the third parameter is always zero.
        Rec(0x02FA, {std::int16_t(style), std::int16_t(width), 0, std::int16_t(colour & 0xffff), std::int16_t(colour >> 16)});
        SelectNew();
    }
    void Brush(std::uint32_t colour, int style = 0)
    {
        Rec(0x02FC, {std::int16_t(style), std::int16_t(colour & 0xffff), std::int16_t(colour >> 16), 0});
        SelectNew();
    }
    void Font(int height, bool bold = false)
    {
        // The height is written negated, and the weight is 700 when bold, else 400.
        Rec(0x02FB, {S(-height), 0, 0, 0, S(bold ? 700 : 400), 0, 0, 0, 0, 0x7241, 0x6169, 0x006c});   // "Arial"
        SelectNew();
    }
    // Corners are written in reverse order, bottom-right first: Rect(1, 2, 3, 4) writes {4, 3, 2,
    // 1}.
    void Rect(int x1, int y1, int x2, int y2) { Rec(0x041B, {S(y2), S(x2), S(y1), S(x1)}); }
    void Ellipse(int x1, int y1, int x2, int y2) { Rec(0x0418, {S(y2), S(x2), S(y1), S(x1)}); }
    void Polygon(std::initializer_list<std::pair<int, int>> pts)
    {
        // The count comes first, then the x, y pairs in the given order, so three points give
        // seven parameters.
        std::vector<std::int16_t> p{S(int(pts.size()))};
        for (auto [x, y] : pts) { p.push_back(S(x)); p.push_back(S(y)); }
        Rec(0x0324, p);
    }
    void TextOut(int x, int y, const char* text)
    {
        QByteArray s(text);
        // The text is padded to an even length so its bytes pack two to a word, but the count
        // written is the unpadded length: "abc" writes 3, then 'a'|'b'<<8, then 'c'|0, then y and
        // x.
        if (s.size() % 2) s.append('\0');
        std::vector<std::int16_t> p{S(int(qstrlen(text)))};
        for (int k = 0; k < s.size(); k += 2) p.push_back(std::int16_t(std::uint8_t(s[k]) | (std::uint8_t(s[k + 1]) << 8)));
        p.push_back(S(y));
        p.push_back(S(x));
        Rec(0x0521, p);
    }
    void Polyline(std::initializer_list<std::pair<int, int>> pts)
    {
        std::vector<std::int16_t> p{S(int(pts.size()))};
        for (auto [x, y] : pts) { p.push_back(S(x)); p.push_back(S(y)); }
        Rec(0x0325, p);
    }
    // Text with a rectangle: opaque fills it behind the text, clipped cuts the text to it;
    // with neither, the rectangle is not written.
    void ExtTextOut(int x, int y, const char* text, int x1, int y1, int x2, int y2, bool opaque, bool clipped)
    {
        QByteArray s(text);
        if (s.size() % 2) s.append('\0');
        // Unlike TextOut, the position comes before the count, and a flags word follows it: 2 for
        // opaque, 4 for clipped.
        std::vector<std::int16_t> p{S(y), S(x), S(int(qstrlen(text))), S((opaque ? 2 : 0) | (clipped ? 4 : 0))};
        if (opaque || clipped) p.insert(p.end(), {S(x1), S(y1), S(x2), S(y2)});   // the record has none else
        for (int k = 0; k < s.size(); k += 2) p.push_back(std::int16_t(std::uint8_t(s[k]) | (std::uint8_t(s[k + 1]) << 8)));
        Rec(0x0A32, p);
    }
    void Raw(std::uint16_t fn, std::vector<std::int16_t> params) { Rec(fn, params); }
    // This is written to the header as is; a test that creates more objects than this must raise
    // it before Data().
    int objects = 8;

    QByteArray Data() const
    {
        // The body is copied, so Data() can be called more than once and the end record of size 3
        // and function 0 is never stored.
        QByteArray body = records_;
        Put32(body, 3);
        Put16(body, 0);   // end of file
        QByteArray out;
        if (placeable_) {
            QByteArray ph;
            Put32(ph, 0x9AC6CDD7u);
            Put16(ph, 0);
            Put16(ph, 0); Put16(ph, 0); Put16(ph, std::uint16_t(w_)); Put16(ph, std::uint16_t(h_));
            Put16(ph, 96);
            Put32(ph, 0);
            std::uint16_t sum = 0;
            // The checksum is the XOR of the ten little-endian words written before it.
            for (int k = 0; k < ph.size(); k += 2) sum ^= std::uint16_t(std::uint8_t(ph[k]) | (std::uint8_t(ph[k + 1]) << 8));
            Put16(ph, sum);
            out += ph;
        }
        QByteArray hdr;
        Put16(hdr, 1); Put16(hdr, 9); Put16(hdr, 0x0300);
        // The header is 9 words, or 18 bytes, so the size counts header plus body in words; a
        // 40-byte body gives 29.
        Put32(hdr, std::uint32_t((18 + body.size()) / 2));
        Put16(hdr, std::uint16_t(objects));
        Put32(hdr, 64);
        Put16(hdr, 0);
        return out + hdr + body;
    }

private:
    static std::int16_t S(int v) { return std::int16_t(v); }
    // Values are written little-endian, low byte first.
    static void Put16(QByteArray& b, std::uint16_t v) { b.append(char(v & 0xff)); b.append(char(v >> 8)); }
    static void Put32(QByteArray& b, std::uint32_t v) { Put16(b, std::uint16_t(v & 0xffff)); Put16(b, std::uint16_t(v >> 16)); }
    void Rec(std::uint16_t fn, const std::vector<std::int16_t>& params)
    {
        // The size includes the three-word prefix of size and function, so a Rect record is 7
        // words.
        Put32(records_, std::uint32_t(3 + params.size()));
        Put16(records_, fn);
        for (auto p : params) Put16(records_, std::uint16_t(p));
    }
    void SelectNew()
    {
        // Objects take the lowest free slot; the tests never delete, so slots count up.
        Rec(0x012D, {std::int16_t(next_++)});
    }
    int w_, h_;
    bool placeable_;
    int next_ = 0;
    QByteArray records_;
};
