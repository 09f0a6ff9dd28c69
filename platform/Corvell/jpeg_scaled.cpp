// Thumbnails of JPEG photos decoded at 1/2, 1/4 or 1/8 of their size by the bundled JPEG
// library, so that a camera picture is never decoded whole for a small cell.
#include "platform/Corvell/picture_codec.h"
#include "platform/Corvell/dib_ops.h"
#include "shared/phase_clock.h"

#ifdef CORVELL_HAVE_JPEG
#include <csetjmp>
#include <memory>
#include <cstdio>
extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

void OnJpegError(j_common_ptr info)
{
    longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

void NoJpegMessage(j_common_ptr) {}

// A stream that ends before its picture is complete is a damaged file, not a grey picture.
void OnJpegMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

// Decodes into `dib`, which the caller frees on failure. Kept apart from the caller so that
// nothing with a destructor lies between setjmp and longjmp.
bool DecodeInto(const cvpic::BYTES &b, const SIZE &want, void **dib)
{
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = NoJpegMessage;
    err.mgr.emit_message = OnJpegMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, b.p, static_cast<unsigned long>(b.n));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The smallest scale whose picture still covers the wanted size.
    SIZE fit = cvpic::FitInside(info.image_width, info.image_height, want);
    unsigned denom = 8;
    while (denom > 1 && ((info.image_width + denom - 1) / denom < unsigned(fit.cx) ||
                         (info.image_height + denom - 1) / denom < unsigned(fit.cy)))
        denom /= 2;
    info.scale_num = 1;
    info.scale_denom = denom;
    info.out_color_space = JCS_EXT_BGR;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    *dib = cvpic::NewDib24(info.output_width, info.output_height);
    if (!*dib) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    auto *bih = static_cast<BITMAPINFOHEADER *>(*dib);
    if (info.density_unit == 1) {
        bih->biXPelsPerMeter = cvpic::PelsPerMeter(info.X_density);
        bih->biYPelsPerMeter = cvpic::PelsPerMeter(info.Y_density);
    }
    uint8_t *bits = cvpic::DibBits(*dib);
    size_t stride = cvpic::DibStride(long(info.output_width), 24);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bits + size_t(info.output_height - 1 - info.output_scanline) * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}


struct MemoryDestination {
    jpeg_destination_mgr mgr;
    std::vector<uint8_t> *out;
    uint8_t buffer[65536];
};

void InitDestination(j_compress_ptr c)
{
    auto *d = reinterpret_cast<MemoryDestination *>(c->dest);
    d->mgr.next_output_byte = d->buffer;
    d->mgr.free_in_buffer = sizeof d->buffer;
}

boolean EmptyDestination(j_compress_ptr c)
{
    auto *d = reinterpret_cast<MemoryDestination *>(c->dest);
    d->out->insert(d->out->end(), d->buffer, d->buffer + sizeof d->buffer);
    d->mgr.next_output_byte = d->buffer;
    d->mgr.free_in_buffer = sizeof d->buffer;
    return TRUE;
}

void TermDestination(j_compress_ptr c)
{
    auto *d = reinterpret_cast<MemoryDestination *>(c->dest);
    d->out->insert(d->out->end(), d->buffer, d->buffer + (sizeof d->buffer - d->mgr.free_in_buffer));
}

bool EncodeInto(const void *dib, int quality, MemoryDestination *dest)
{
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    jpeg_compress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    err.mgr.output_message = NoJpegMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    dest->mgr.init_destination = InitDestination;
    dest->mgr.empty_output_buffer = EmptyDestination;
    dest->mgr.term_destination = TermDestination;
    info.dest = &dest->mgr;
    const uint32_t h = uint32_t(bih->biHeight < 0 ? -bih->biHeight : bih->biHeight);
    info.image_width = JDIMENSION(bih->biWidth);
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&info);  // with a JFIF header
    jpeg_set_quality(&info, quality, TRUE);
    if (bih->biXPelsPerMeter > 0 && bih->biYPelsPerMeter > 0) {
        info.density_unit = 1;
        info.X_density = UINT16(bih->biXPelsPerMeter * 254 / 10000.0 + 0.5);
        info.Y_density = UINT16(bih->biYPelsPerMeter * 254 / 10000.0 + 0.5);
    }
    jpeg_start_compress(&info, TRUE);
    const uint8_t *bits = cvpic::DibBits(dib);
    const size_t stride = cvpic::DibStride(bih->biWidth, 24);
    while (info.next_scanline < h) {
        uint32_t y = info.next_scanline;
        JSAMPROW row = const_cast<uint8_t *>(bits + size_t(bih->biHeight < 0 ? y : h - 1 - y) * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

namespace cvpic {

bool EncodeJpeg(const void *dib, int quality, std::vector<uint8_t> *out)
{
    if (!dib || GetPtrLen(dib) < sizeof(BITMAPINFOHEADER)) return false;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    if (bih->biBitCount != 24 || bih->biCompression != BI_RGB || bih->biWidth <= 0 || bih->biHeight == 0) return false;
    const size_t rows = size_t(bih->biHeight < 0 ? -bih->biHeight : bih->biHeight);
    if (sizeof(BITMAPINFOHEADER) + DibStride(bih->biWidth, 24) * rows > GetPtrLen(dib)) return false;
    auto dest = std::make_unique<MemoryDestination>();
    dest->out = out;
    out->clear();
    return EncodeInto(dib, quality, dest.get());
}

bool HaveScaledJpeg() { return true; }

void *DecodeJpegScaled(BYTES b, const SIZE *want)
{
    if (!want || want->cx <= 0 || want->cy <= 0) return nullptr;
    void *dib = nullptr;
    PhaseClock decoding("jpeg: scaled decode");
    const bool decoded = DecodeInto(b, *want, &dib);
    decoding.Stop();
    if (!decoded) {
        FreePtr(&dib);
        return nullptr;
    }
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    SIZE fit = FitInside(uint32_t(w), uint32_t(h), *want);
    if (fit.cx < w || fit.cy < h) {
        PhaseClock reducing("jpeg: reduced to the wanted size");
        void *small = ResizeDib24(dib, uint32_t(fit.cx), uint32_t(fit.cy));
        FreePtr(&dib);
        dib = small;
    }
    return dib;
}

} // namespace cvpic

#else

namespace cvpic {
bool HaveScaledJpeg() { return false; }
bool EncodeJpeg(const void *, int, std::vector<uint8_t> *) { return false; }
void *DecodeJpegScaled(BYTES, const SIZE *) { return nullptr; }
} // namespace cvpic

#endif
