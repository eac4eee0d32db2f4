// Deterministic pseudo-random numbers for the world generator.
//
// The generator must produce byte-identical output for the same seed on every
// platform and standard library, so it uses its own splitmix64 generator and
// its own range reduction instead of <random> distributions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace wg {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) { }

    uint64_t next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform value in [0, n); 0 when n is 0.
    uint64_t below(uint64_t n)
    {
        if (n == 0)
            return 0;
        return static_cast<uint64_t>((static_cast<unsigned __int128>(next()) * n) >> 64);
    }

    // Uniform value in [lo, hi], both inclusive.
    int64_t range(int64_t lo, int64_t hi)
    {
        return lo + static_cast<int64_t>(below(static_cast<uint64_t>(hi - lo) + 1));
    }

    bool percent(uint32_t p) { return below(100) < p; }
    bool oneIn(uint64_t n) { return below(n) == 0; }

    template<class T> const T& pick(const std::vector<T>& v) { return v[below(v.size())]; }

    template<class T, std::size_t N> const T& pick(const T (&a)[N]) { return a[below(N)]; }

    template<class T> void shuffle(std::vector<T>& v)
    {
        for (std::size_t i = v.size(); i > 1; --i) {
            std::size_t j = below(i);
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    uint64_t state_;
};

// Seed of an independent stream named by `tag`, so that each table draws from
// its own sequence and a change in one table does not reshuffle the others.
inline uint64_t streamSeed(uint64_t seed, std::string_view tag)
{
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : tag) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    Rng mix(seed ^ h);
    return mix.next();
}

} // namespace wg
