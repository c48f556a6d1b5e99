/* The yardstick of the tool's decode and encode: the least a converter of
 * encoded briefings does, in plain C with the C library alone. It reads IN
 * whole, transforms it a byte at a time with two tables and writes OUT with
 * stdio, with no temporary file and no fsync. bench/tool_bench.cpp times it
 * against quillon-cli.
 *
 * Usage: converter decode|encode IN OUT
 * A byte LF of an encoded file is the line break CR LF; every other byte is
 * rotated left by two bits and masked with 0xA7. Encoding is the inverse. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned char decode_table[256];
static unsigned char encode_table[256];

static void make_tables(void) {
  for (int b = 0; b < 256; ++b) {
    unsigned char c = (unsigned char)((((b & 0x3F) << 2) | ((b & 0xC0) >> 6)) ^ 0xA7);
    decode_table[b] = c;
    encode_table[c] = (unsigned char)b;
  }
}

int main(int argc, char** argv) {
  if (argc != 4 || (strcmp(argv[1], "decode") != 0 && strcmp(argv[1], "encode") != 0)) {
    fputs("Usage: converter decode|encode IN OUT\n", stderr);
    return 2;
  }
  const int decode = strcmp(argv[1], "decode") == 0;
  FILE* in = fopen(argv[2], "rb");
  if (in == NULL) {
    perror(argv[2]);
    return 1;
  }
  size_t room = 1 << 16, size = 0;
  unsigned char* bytes = malloc(room);
  for (;;) {
    if (size == room) bytes = realloc(bytes, room *= 2);
    size_t got = fread(bytes + size, 1, room - size, in);
    if (got == 0) break;
    size += got;
  }
  fclose(in);

  make_tables();
  unsigned char* out = malloc(2 * size + 1);
  size_t n = 0;
  for (size_t i = 0; i < size; ++i) {
    unsigned char c = bytes[i];
    if (decode) {
      if (c == '\n') {
        out[n++] = '\r';
        out[n++] = '\n';
      } else {
        out[n++] = decode_table[c];
      }
    } else if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n') {
      continue;
    } else {
      out[n++] = c == '\n' && i > 0 && bytes[i - 1] == '\r' ? '\n' : encode_table[c];
    }
  }

  FILE* target = fopen(argv[3], "wb");
  if (target == NULL) {
    perror(argv[3]);
    return 1;
  }
  if (fwrite(out, 1, n, target) != n || fclose(target) != 0) {
    perror(argv[3]);
    return 1;
  }
  free(out);
  free(bytes);
  return 0;
}
