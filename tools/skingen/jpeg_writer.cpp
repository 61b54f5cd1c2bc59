/*
 * Encodes a QImage as JPEG entirely in memory with libjpeg and returns the compressed bytes. The
 * image is first converted to packed 8-bit RGB. The compressor is configured with the caller's
 * quality and one sample per pixel in every component, so colour is not subsampled. Rows are then
 * fed one scanline at a time. The libjpeg-owned output buffer is copied into a QByteArray and
 * freed before returning.
 */
#include "jpeg_writer.h"

#include <cstdio>
#include <cstdlib>

// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

namespace skingen {

QByteArray EncodeJpeg(const QImage& image, int quality) {
  // Format_RGB888 stores 3 bytes per pixel, which matches input_components = 3 and JCS_RGB below,
  // so each scanline can be handed to libjpeg as is.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // With libjpeg's standard error manager, a fatal error ends the process, so this function has no
  // failure return.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates the output buffer itself; buffer and size hold the final result only
  // after jpeg_finish_compress.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(rgb.width());
  cinfo.image_height = static_cast<JDIMENSION>(rgb.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space to pick the output colour space, so it must come after
  // the input fields are set and before the quality and sampling overrides.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  // Setting every component to 1x1 sampling turns off chroma subsampling (4:4:4), so thin coloured
  // edges in skin pictures keep their colour.
  for (int c = 0; c < cinfo.num_components; ++c) {
    cinfo.comp_info[c].h_samp_factor = 1;
    cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg's row type is non-const; the cast only lets the read-only scanline of the converted
    // image be passed in.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The bytes are copied out and the malloc'd libjpeg buffer is released with std::free.
  QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
  std::free(buffer);
  return bytes;
}

}  // namespace skingen
