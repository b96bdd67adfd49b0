// Exits 0 when two adjacent stores of a double rounded to single precision keep the rounding.
// GCC 12's superword (SLP) vectoriser fuses them into one double-precision vector store and
// drops the conversion.
struct Pair {
    double x, y;
};

__attribute__((noinline)) void rounded(Pair* out, const Pair& in, double scale) {
    out->x = static_cast<float>(in.x * scale);
    out->y = static_cast<float>(in.y * scale);
}

int main() {
    const Pair third{1.0 / 3.0, 2.0 / 3.0};
    Pair out{};
    rounded(&out, third, 1.0);
    return out.x == static_cast<double>(static_cast<float>(1.0 / 3.0)) &&
                   out.y == static_cast<double>(static_cast<float>(2.0 / 3.0))
               ? 0
               : 1;
}
