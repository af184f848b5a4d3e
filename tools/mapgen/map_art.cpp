/*
 * Builds each map picture as one SVG string: small writers turn numbers and colours into elements,
 * and the public functions append these in painting order, so a later shape covers an earlier one.
 * Open starts the document and each public function ends it with "</svg>". Colours are looked up
 * by name through Art, and PropAt draws the theme's prop for the shores, islands, backgrounds and
 * some decorations. A function that needs chance seeds its own generator, so no state passes from
 * one picture to the next.
 */
#include "map_art.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "levelgen/prng.h"

namespace mapgen {
namespace {

// Rounds to one decimal and drops a trailing ".0": 12.04 becomes "12" and 12.5 stays "12.5".
// Shapes that must meet can't rely on anything finer than a tenth of a pixel.
std::string N(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  std::string s = buf;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// Leaves the svg element open, so the caller must append "</svg>" last. The viewBox repeats the
// pixel size, which makes every coordinate below a pixel.
std::string Open(int w, int h) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
         std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) + "\">\n";
}

// Runs straight down, in fractions of the box of the shape that uses it. It paints nothing until a
// fill names it as "url(#id)", so ids must differ within one picture.
std::string Gradient(const std::string& id, const std::string& top, const std::string& bottom) {
  return "<defs><linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
         top + "\"/><stop offset=\"1\" stop-color=\"" + bottom + "\"/></linearGradient></defs>\n";
}

// x and y are the top left corner, while Circle and Ellipse take a centre. `extra` goes straight
// after the fill's closing quote, here and in the other writers, so it must begin with its own
// space, as the text from Stroke does.
std::string Rect(double x, double y, double w, double h, const std::string& fill, double r = 0,
                 const std::string& extra = "") {
  return "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) + "\"" +
         (r > 0 ? " rx=\"" + N(r) + "\"" : "") + " fill=\"" + fill + "\"" + extra + "/>\n";
}

std::string Circle(double x, double y, double r, const std::string& fill, const std::string& extra = "") {
  return "<circle cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" r=\"" + N(r) + "\" fill=\"" + fill + "\"" + extra + "/>\n";
}

std::string Ellipse(double x, double y, double rx, double ry, const std::string& fill, const std::string& extra = "") {
  return "<ellipse cx=\"" + N(x) + "\" cy=\"" + N(y) + "\" rx=\"" + N(rx) + "\" ry=\"" + N(ry) + "\" fill=\"" + fill +
         "\"" + extra + "/>\n";
}

// An open line needs the fill "none" and a Stroke in `extra`; otherwise SVG fills the area between
// the line and its chord.
std::string Path(const std::string& d, const std::string& fill, const std::string& extra = "") {
  return "<path d=\"" + d + "\" fill=\"" + fill + "\"" + extra + "/>\n";
}

std::string Poly(const std::vector<double>& xy, const std::string& fill, const std::string& extra = "") {
  std::string pts;
  for (size_t i = 0; i + 1 < xy.size(); i += 2) pts += (i ? " " : "") + N(xy[i]) + "," + N(xy[i + 1]);
  return "<polygon points=\"" + pts + "\" fill=\"" + fill + "\"" + extra + "/>\n";
}

std::string Stroke(const std::string& colour, double width) {
  return " stroke=\"" + colour + "\" stroke-width=\"" + N(width) + "\" stroke-linecap=\"round\"";
}

// Runs from 0 to 0.999. Each call moves the generator on, so adding, removing or reordering a draw
// changes the later ones in the same picture.
float Unit(levelgen::Prng& rng) { return static_cast<float>(rng.Below(1000)) / 1000.f; }

// A wavy closed outline around (cx, cy): radii varied by a few sines, smoothed as quadratic curves.
std::string Blob(double cx, double cy, double rx, double ry, levelgen::Prng& rng) {
  // Ten points stand 36 degrees apart, each scaled by its own draw, from 0.82 to about 1.12 of the
  // radii. One factor serves x and y, so a point moves along its spoke and the order around the
  // centre holds.
  const int n = 10;
  std::vector<std::pair<double, double>> p;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n, k = 0.82 + 0.3 * Unit(rng);
    p.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  // The points serve as control points and the curve passes through the midpoints between them.
  // Two curves meeting at a midpoint share the line through it, so no corner shows.
  auto mid = [&](int i) {
    auto a = p[i % n], b = p[(i + 1) % n];
    return std::pair<double, double>{(a.first + b.first) / 2, (a.second + b.second) / 2};
  };
  std::string d = "M" + N(mid(0).first) + "," + N(mid(0).second);
  // Counting up to n closes the loop: the last step bends around point 0 (10 % 10) and ends on
  // mid(10), which is mid(0), the start.
  for (int i = 1; i <= n; ++i) {
    auto c = p[i % n];
    auto m = mid(i);
    d += " Q" + N(c.first) + "," + N(c.second) + " " + N(m.first) + "," + N(m.second);
  }
  return d + " Z";
}

// One prop of the theme standing on (x, y), about `s` pixels tall.
std::string PropAt(const Art& a, Prop prop, double x, double y, double s) {
  // Sizes are fractions of `s`, and heights are subtracted because y grows downwards in SVG, so
  // (x, y) is the foot. At s = 100 a tree's trunk is 45 tall and its crown tops out at y - 92.
  const std::string dark = a.C(a.theme.landShade), leaf = a.C("green_bottom"), leafDark = a.C("green_shade");
  const std::string trunk = a.C("orange_shade");
  switch (prop) {
    case Prop::Tree:
      return Rect(x - s * 0.06, y - s * 0.45, s * 0.12, s * 0.45, trunk) + Circle(x, y - s * 0.62, s * 0.3, leafDark) +
             Circle(x - s * 0.08, y - s * 0.7, s * 0.22, leaf) + Circle(x + s * 0.12, y - s * 0.55, s * 0.12, a.C(a.theme.accent));
    case Prop::Pine:
      return Rect(x - s * 0.05, y - s * 0.25, s * 0.1, s * 0.25, trunk) +
             Poly({x, y - s, x - s * 0.3, y - s * 0.2, x + s * 0.3, y - s * 0.2}, leafDark);
    case Prop::Palm:
      return Path("M" + N(x) + "," + N(y) + " Q" + N(x + s * 0.15) + "," + N(y - s * 0.5) + " " + N(x + s * 0.05) + "," +
                      N(y - s * 0.9),
                  "none", Stroke(trunk, s * 0.09)) +
             Ellipse(x - s * 0.15, y - s * 0.92, s * 0.25, s * 0.08, leaf) +
             Ellipse(x + s * 0.25, y - s * 0.9, s * 0.25, s * 0.08, leafDark) + Circle(x + s * 0.05, y - s * 0.86, s * 0.06, trunk);
    case Prop::Cactus:
      return Rect(x - s * 0.1, y - s * 0.8, s * 0.2, s * 0.8, leafDark, s * 0.1) +
             Rect(x - s * 0.32, y - s * 0.55, s * 0.14, s * 0.32, leaf, s * 0.07) +
             Rect(x + s * 0.18, y - s * 0.65, s * 0.14, s * 0.3, leaf, s * 0.07);
    case Prop::Rock:
      return Ellipse(x, y - s * 0.2, s * 0.4, s * 0.25, dark) + Ellipse(x - s * 0.1, y - s * 0.28, s * 0.18, s * 0.1, a.C("grey_top"));
    case Prop::Ice:
      return Poly({x - s * 0.3, y, x - s * 0.1, y - s * 0.8, x + s * 0.05, y - s * 0.3, x + s * 0.2, y - s * 0.65,
                   x + s * 0.35, y},
                  a.C("blue_top")) +
             Poly({x - s * 0.1, y - s * 0.8, x - s * 0.02, y - s * 0.35, x - s * 0.2, y - s * 0.2}, a.C("white"));
    case Prop::Reed: {
      std::string out;
      // i % 2 keeps the sign of i, so the stalks are 0.7, 0.65, 0.7, 0.75 and 0.7 of s tall. Their
      // tips stand wider apart (0.2 s) than their feet (0.08 s).
      for (int i = -2; i <= 2; ++i)
        out += Path("M" + N(x + i * s * 0.08) + "," + N(y) + " Q" + N(x + i * s * 0.14) + "," + N(y - s * 0.5) + " " +
                        N(x + i * s * 0.2) + "," + N(y - s * (0.7 + 0.05 * (i % 2))),
                    "none", Stroke(leafDark, s * 0.05));
      // The head sits on the stalk of i = 1, whose tip is at x + 0.2 s, so a change to the fan
      // must move it too.
      return out + Ellipse(x + s * 0.2, y - s * 0.72, s * 0.05, s * 0.12, trunk);
    }
    case Prop::House:
      return Rect(x - s * 0.3, y - s * 0.5, s * 0.6, s * 0.5, a.C("cream")) +
             Poly({x - s * 0.38, y - s * 0.48, x, y - s * 0.85, x + s * 0.38, y - s * 0.48}, a.C(a.theme.accent)) +
             Rect(x - s * 0.08, y - s * 0.28, s * 0.16, s * 0.28, a.C("orange_shade"));
    case Prop::Crystal:
      return Poly({x - s * 0.2, y, x - s * 0.12, y - s * 0.6, x, y - s * 0.8, x + s * 0.1, y - s * 0.55, x + s * 0.22, y},
                  a.C("gold_light")) +
             Poly({x, y - s * 0.8, x + s * 0.1, y - s * 0.55, x + s * 0.02, y}, a.C("orange_top"));
    case Prop::Flower:
      return Path("M" + N(x) + "," + N(y) + " L" + N(x) + "," + N(y - s * 0.5), "none", Stroke(leafDark, s * 0.06)) +
             Circle(x, y - s * 0.55, s * 0.16, a.C(a.theme.accent)) + Circle(x, y - s * 0.55, s * 0.07, a.C("gold_light")) +
             Circle(x + s * 0.28, y - s * 0.2, s * 0.1, a.C("gold_light"));
  }
  return {};
}

// Colours a decoration is drawn with; a locked one gets greys.
struct Paint {
  // DecorationSvg fills these by position, so a change of order here must be repeated in both of
  // its initialisers.
  std::string main, second, accent, dark, light;
};

// A case-sensitive search inside the title, not a match of whole words: "post" is found in
// "lamppost", but "Post" isn't. A title may therefore satisfy several tests, and their order
// decides.
bool Has(const std::string& title, const char* word) { return title.find(word) != std::string::npos; }

// The body runs from y - 8 to y + 34, centred on x. The arc's ends are 30 apart, twice its radius,
// so it is an exact half circle and the shackle's line peaks at y - 33.
std::string Lock(const Art& a, double x, double y) {
  return Rect(x - 26, y - 8, 52, 42, a.C("gold"), 8, Stroke(a.C("gold_shade"), 4)) +
         Path("M" + N(x - 15) + "," + N(y - 8) + " v-10 a15,15 0 0 1 30,0 v10", "none", Stroke(a.C("gold_shade"), 7)) +
         Circle(x, y + 10, 6, a.C("gold_shade"));
}

}  // namespace

std::string WaterSvg(const Art& a) {
  std::string s = Open(kWaterWidth, kWaterHeight) + Gradient("w", a.C(a.theme.waterTop), a.C(a.theme.waterBottom)) +
                  Rect(0, 0, kWaterWidth, kWaterHeight, "url(#w)");
  // Wave marks inside the tile, so that tiles side by side join without a seam.
  levelgen::Prng rng(7);
  for (int i = 0; i < 22; ++i) {
    // The ranges keep marks off the edges: x stays below 960 and w below 90, so a mark ends before
    // 1050 of the 1080. Widen one only with the other in mind.
    double x = 60 + Unit(rng) * 900, y = 60 + Unit(rng) * 1800, w = 40 + Unit(rng) * 50;
    // `t` mirrors the control point before it, so the mark humps up for half of w and dips equally
    // for the other half.
    s += Path("M" + N(x) + "," + N(y) + " q" + N(w / 4) + ",-12 " + N(w / 2) + ",0 t" + N(w / 2) + ",0", "none",
              Stroke(a.C(a.theme.waveLine), 5) + " opacity=\"0.28\"");
  }
  return s + "</svg>\n";
}

// The seed moves and sizes only the props. The bands have fixed phases, so shores made from
// different seeds still join.
std::string ShoreSvg(const Art& a, uint64_t seed) {
  levelgen::Prng rng(seed);
  std::string s = Open(kShoreWidth, kShoreHeight);
  // Sand first, land above it; the top edge rises and falls but meets itself at both sides.
  auto edge = [&](double base, double amp, double ph) {
    std::string d = "M0," + N(base + amp * std::sin(ph));
    // The sine makes three full waves across the width, so both sides have the same height. Steps
    // of 60 divide 1080 exactly and put the last point on the right edge, which a new width must
    // also allow. With base 110, amp 18 and ph 0 the edge is 110 at x = 0, 125.6 at x = 60 and 110
    // again at x = 1080.
    for (int x = 60; x <= kShoreWidth; x += 60)
      d += " L" + N(x) + "," + N(base + amp * std::sin(ph + x * 2 * M_PI / kShoreWidth * 3));
    return d + " L" + N(kShoreWidth) + "," + N(kShoreHeight) + " L0," + N(kShoreHeight) + " Z";
  };
  // Each band is filled to the bottom and the next covers its lower part, so the order matters.
  // The bases are far enough apart that the edges don't cross: the first comes down to 128 at
  // most, the second up to 136.
  s += Path(edge(110, 18, 0), a.C(a.theme.shore));
  s += Path(edge(150, 14, 1), a.C(a.theme.shoreShade), " opacity=\"0.5\"");
  s += Path(edge(190, 22, 2), a.C(a.theme.land));
  s += Path(edge(300, 16, 3), a.C(a.theme.landShade));
  for (int i = 0; i < 6; ++i) {
    // Each prop drifts up to 60 within its own slot of 170. The last stands below x = 1000 and is
    // under 130 tall, so it stays inside the tile.
    double x = 90 + i * 170 + Unit(rng) * 60, y = 250 + Unit(rng) * 40;
    s += PropAt(a, a.theme.prop, x, y, 90 + Unit(rng) * 40);
  }
  return s + "</svg>\n";
}

std::string FarShoreSvg(const Art& a, uint64_t seed) {
  levelgen::Prng rng(seed);
  std::string s = Open(kFarWidth, kFarHeight);
  std::string hills = "M0," + N(kFarHeight);
  const int humps = 6;
  for (int i = 0; i <= humps; ++i) {
    double x = static_cast<double>(kFarWidth) * i / humps;
    // Both ends are fixed and take no draw, so the outline has the same height, 260 + 60 = 320, at
    // the left and right edges. The humps between vary from 120 to about 290.
    double top = i == 0 || i == humps ? 260 : 120 + Unit(rng) * 170;
    // The control point lies half a hump to the left and 60 above `top`, and the curve ends 60
    // below it. For i = 1 that is x = 135, then x = 270.
    hills += " Q" + N(x - kFarWidth / humps / 2.0) + "," + N(top - 60) + " " + N(x) + "," + N(top + 60);
  }
  hills += " L" + N(kFarWidth) + "," + N(kFarHeight) + " Z";
  s += Path(hills, a.C(a.theme.farShade), " opacity=\"0.55\"");
  // This path and the next spell out 1620 and 520, so a change of kFarWidth or kFarHeight must be
  // repeated in them.
  s += Path("M0,330 Q405,270 810,330 T1620,330 L1620,520 L0,520 Z", a.C(a.theme.farLand), " opacity=\"0.8\"");
  s += Path("M0,430 Q405,400 810,430 T1620,430 L1620,520 L0,520 Z", a.C(a.theme.shore));
  for (int i = 0; i < 5; ++i) s += PropAt(a, a.theme.prop, 150 + i * 320 + Unit(rng) * 80, 420, 70);
  return s + "</svg>\n";
}

std::string IslandSvg(const Art& a, int variant, uint64_t seed) {
  // The variant shifts the seed, so the variants of one seed get different outlines. Variant 0 is
  // the large one and stays bare.
  levelgen::Prng rng(seed + static_cast<uint64_t>(variant) * 977);
  const int w = variant == 0 ? 300 : 220, h = variant == 0 ? 170 : 130;
  std::string s = Open(w, h);
  // A faint rim dropped by 6, then the sand, then the land lifted by 4, so more sand shows along
  // the bottom. Each Blob takes ten draws from the shared generator, so swapping the calls changes
  // all three shapes.
  s += Path(Blob(w / 2.0, h / 2.0 + 6, w * 0.47, h * 0.4, rng), a.C(a.theme.shoreShade), " opacity=\"0.45\"");
  s += Path(Blob(w / 2.0, h / 2.0, w * 0.44, h * 0.36, rng), a.C(a.theme.shore));
  s += Path(Blob(w / 2.0, h / 2.0 - 4, w * 0.34, h * 0.26, rng), a.C(a.theme.land));
  if (variant != 0) s += PropAt(a, a.theme.prop, w * 0.42, h * 0.56, 70);
  if (variant == 2) s += PropAt(a, Prop::Rock, w * 0.66, h * 0.62, 40);
  return s + "</svg>\n";
}

std::string RoadSvg(const Art& a) {
  // One tile of the road: a plank with its edge, repeated along the path.
  return Open(60, 40) + Rect(0, 0, 60, 40, a.C("cream_edge")) + Rect(3, 5, 54, 30, a.C("cream"), 6) +
         Rect(24, 12, 12, 16, a.C("cream_shade"), 4) + "</svg>\n";
}

std::string FollowerSvg(const Art& a) {
  return Open(60, 60) + Circle(30, 30, 26, a.C("gold_light"), Stroke(a.C("gold_shade"), 5)) + Circle(30, 30, 10, a.C("white")) +
         "</svg>\n";
}

std::string ComingSoonSvg(const Art& a) {
  return Open(200, 240) + Rect(90, 110, 20, 120, a.C("orange_shade")) +
         Rect(10, 20, 180, 110, a.C("cream"), 16, Stroke(a.C("orange_shade"), 8)) +
         Circle(60, 75, 12, a.C("orange_bottom")) + Circle(100, 75, 12, a.C("orange_bottom")) +
         Circle(140, 75, 12, a.C("orange_bottom")) + "</svg>\n";
}

// The first group with a word in the title wins, and further words refine the shape within it:
// "stone arch" becomes an arch, since that test comes before "stone". Buildings are the fallback,
// so a title that matches nothing still gets a picture. A new word must be checked against the
// groups above it.
std::string DecorationSvg(const Art& a, const std::string& t, bool unlocked) {
  // When locked, `second`, `accent` and `light` are one grey, so only `dark` and `main` set parts
  // apart from them.
  Paint p = unlocked ? Paint{a.C(a.theme.accent), a.C("cream"), a.C("gold"), a.C("orange_shade"), a.C("white")}
                     : Paint{a.C("grey_bottom"), a.C("grey_top"), a.C("grey_top"), a.C("grey_shade"), a.C("grey_top")};
  const std::string water = unlocked ? a.C("blue_top") : a.C("grey_top");
  const std::string leaf = unlocked ? a.C("green_bottom") : a.C("grey_bottom");
  const std::string leafDark = unlocked ? a.C("green_shade") : a.C("grey_shade");
  const std::string fire = unlocked ? a.C("orange_top") : a.C("grey_top");
  // Shapes are placed from the centre line cx = 110 and the ground line base = 198; the 22 pixels
  // below hold the shadow.
  const double S = kDecorationSize, cx = S / 2, base = S - 22;
  std::string s = Open(kDecorationSize, kDecorationSize);
  s += Ellipse(cx, base + 4, 80, 14, a.C("shadow"), " opacity=\"0.25\"");
  if (Has(t, "windmill") || Has(t, "wind pump") || Has(t, "water wheel")) {
    s += Poly({cx - 30, base, cx - 18, base - 110, cx + 18, base - 110, cx + 30, base}, p.second, Stroke(p.dark, 4));
    s += Rect(cx - 9, base - 34, 18, 34, p.dark, 4);
    for (int i = 0; i < 4; ++i) {
      // Sails stand at 45, 135, 225 and 315 degrees. Each is a triangle from the hub with its
      // outer corners 80 along the angle and 12 to either side: at 45 degrees, offsets of about
      // (48.1, 65.1) and (65.1, 48.1).
      double ang = M_PI / 4 + i * M_PI / 2;
      s += Poly({cx, base - 112, cx + std::cos(ang) * 80 - std::sin(ang) * 12, base - 112 + std::sin(ang) * 80 + std::cos(ang) * 12,
                 cx + std::cos(ang) * 80 + std::sin(ang) * 12, base - 112 + std::sin(ang) * 80 - std::cos(ang) * 12},
                p.main, Stroke(p.dark, 3));
    }
    s += Circle(cx, base - 112, 10, p.accent);
  } else if (Has(t, "well") || Has(t, "fountain") || Has(t, "pool") || Has(t, "pond") || Has(t, "hole") ||
             Has(t, "oasis")) {
    // "lava" is tested before "glow", so a title with both gets the fire colour.
    const std::string liquid = Has(t, "lava") ? fire : (Has(t, "glow") ? p.accent : water);
    s += Ellipse(cx, base - 30, 72, 34, p.second, Stroke(p.dark, 5));
    s += Ellipse(cx, base - 34, 56, 22, liquid);
    // At most one addition is made, and a title without these words keeps the plain basin. "frog"
    // counts only here; it doesn't bring a title into this group.
    if (Has(t, "well")) {
      s += Rect(cx - 60, base - 120, 10, 90, p.dark) + Rect(cx + 50, base - 120, 10, 90, p.dark);
      s += Poly({cx - 74, base - 116, cx, base - 160, cx + 74, base - 116}, p.main, Stroke(p.dark, 4));
    } else if (Has(t, "fountain")) {
      s += Rect(cx - 8, base - 100, 16, 66, p.second) + Circle(cx, base - 108, 16, water);
    } else if (Has(t, "oasis") || Has(t, "frog")) {
      s += PropAt(a, Prop::Palm, cx + 40, base - 40, 120);
    }
  } else if (Has(t, "boat") || Has(t, "sled") || Has(t, "cart") || Has(t, "wagon") || Has(t, "sunken")) {
    // The last case draws a box on wheels for any title here without "boat" or "anchor". An anchor
    // needs another word of the group to get here, as in "sunken anchor".
    if (Has(t, "boat")) {
      s += Path("M" + N(cx - 85) + "," + N(base - 50) + " L" + N(cx + 85) + "," + N(base - 50) + " L" + N(cx + 60) + "," +
                    N(base - 10) + " L" + N(cx - 60) + "," + N(base - 10) + " Z",
                p.main, Stroke(p.dark, 5));
      s += Rect(cx - 4, base - 150, 8, 100, p.dark) + Poly({cx + 4, base - 145, cx + 64, base - 62, cx + 4, base - 62}, p.second);
    } else if (Has(t, "anchor")) {
      s += Path("M" + N(cx) + "," + N(base - 150) + " V" + N(base - 20) + " M" + N(cx - 55) + "," + N(base - 60) + " Q" +
                    N(cx) + "," + N(base + 10) + " " + N(cx + 55) + "," + N(base - 60) + " M" + N(cx - 30) + "," +
                    N(base - 120) + " H" + N(cx + 30),
                "none", Stroke(p.dark, 12));
      s += Circle(cx, base - 158, 14, "none", Stroke(p.dark, 8));
    } else {
      s += Rect(cx - 75, base - 85, 150, 55, p.main, 10, Stroke(p.dark, 5));
      s += Circle(cx - 45, base - 22, 20, p.dark) + Circle(cx + 45, base - 22, 20, p.dark);
      s += Ellipse(cx, base - 92, 60, 18, Has(t, "milk") ? p.light : p.accent);
    }
  } else if (Has(t, "bell") || Has(t, "chime")) {
    s += Rect(cx - 70, base - 160, 12, 160, p.dark) + Rect(cx + 58, base - 160, 12, 160, p.dark) +
         Rect(cx - 80, base - 170, 160, 16, p.main, 6);
    s += Path("M" + N(cx - 40) + "," + N(base - 60) + " Q" + N(cx - 40) + "," + N(base - 150) + " " + N(cx) + "," +
                  N(base - 150) + " Q" + N(cx + 40) + "," + N(base - 150) + " " + N(cx + 40) + "," + N(base - 60) + " Z",
              p.accent, Stroke(p.dark, 4));
    s += Circle(cx, base - 52, 10, p.dark);
  } else if (Has(t, "flag") || Has(t, "banner") || Has(t, "pole") || Has(t, "post") || Has(t, "vane") ||
             Has(t, "kite") || Has(t, "perch") || Has(t, "torch") || Has(t, "lamp") || Has(t, "lantern") ||
             Has(t, "beacon") || Has(t, "buoy") || Has(t, "dial") || Has(t, "telescope") || Has(t, "globe")) {
    // One pole serves the whole group and the words choose its top. "lamp post" gets the lantern,
    // because "lamp" is tested before the final case, where a plain "post" ends.
    s += Rect(cx - 7, base - 170, 14, 170, p.dark, 4);
    if (Has(t, "flag") || Has(t, "banner") || Has(t, "kite") || Has(t, "vane")) {
      s += Path("M" + N(cx + 7) + "," + N(base - 168) + " Q" + N(cx + 50) + "," + N(base - 190) + " " + N(cx + 90) + "," +
                    N(base - 150) + " Q" + N(cx + 50) + "," + N(base - 130) + " " + N(cx + 7) + "," + N(base - 120) + " Z",
                p.main, Stroke(p.dark, 3));
    } else if (Has(t, "lamp") || Has(t, "lantern") || Has(t, "torch") || Has(t, "beacon") || Has(t, "buoy")) {
      s += Rect(cx - 26, base - 196, 52, 46, p.second, 8, Stroke(p.dark, 4)) + Circle(cx, base - 173, 14, fire);
      s += Poly({cx - 32, base - 196, cx, base - 214, cx + 32, base - 196}, p.main);
    } else if (Has(t, "dial") || Has(t, "globe") || Has(t, "telescope")) {
      s += Circle(cx, base - 176, 32, p.second, Stroke(p.dark, 5)) + Circle(cx, base - 176, 10, p.accent);
      s += Path("M" + N(cx - 32) + "," + N(base - 176) + " H" + N(cx + 32), "none", Stroke(p.main, 5));
    } else {
      s += Rect(cx - 40, base - 176, 80, 14, p.main, 6) + Ellipse(cx + 22, base - 190, 18, 14, p.accent);
    }
  } else if (Has(t, "bridge") || Has(t, "arch") || Has(t, "gate") || Has(t, "boardwalk") || Has(t, "ladder") ||
             Has(t, "swing") || Has(t, "hammock") || Has(t, "arbor") || Has(t, "wall") || Has(t, "pen")) {
    // One outline runs over the outside and back along the inside, so the opening stays empty. A
    // quadratic curve with level ends rises halfway to its control point: the outer top is at base
    // - 150 and the inner at base - 125, a span 25 thick on legs 30 wide.
    s += Path("M" + N(cx - 90) + "," + N(base) + " V" + N(base - 110) + " Q" + N(cx) + "," + N(base - 190) + " " +
                  N(cx + 90) + "," + N(base - 110) + " V" + N(base) + " H" + N(cx + 60) + " V" + N(base - 100) + " Q" +
                  N(cx) + "," + N(base - 150) + " " + N(cx - 60) + "," + N(base - 100) + " V" + N(base) + " Z",
              p.main, Stroke(p.dark, 5));
    for (int i = 0; i < 5; ++i) s += Rect(cx - 70 + i * 30, base - 30, 18, 30, p.second, 3);
    if (Has(t, "grape") || Has(t, "vine")) s += Circle(cx - 30, base - 120, 14, leaf) + Circle(cx + 30, base - 120, 14, leaf);
  } else if (Has(t, "tree") || Has(t, "palm") || Has(t, "bamboo") || Has(t, "mushroom") || Has(t, "cactus") ||
             Has(t, "coral") || Has(t, "crystal") || Has(t, "garden") || Has(t, "nest")) {
    if (Has(t, "crystal")) {
      s += PropAt(a, Prop::Crystal, cx - 30, base, 140) + PropAt(a, Prop::Crystal, cx + 30, base, 110);
    } else if (Has(t, "cactus")) {
      s += PropAt(a, Prop::Cactus, cx - 30, base, 150) + PropAt(a, Prop::Cactus, cx + 40, base, 100);
    } else if (Has(t, "mushroom")) {
      for (int i = 0; i < 3; ++i) {
        // i % 2 raises the middle one, giving stems 60, 90 and 60 tall. The cap is centred on the
        // stem's top and covers its square end.
        double x = cx - 55 + i * 55, h = 60 + (i % 2) * 30;
        s += Rect(x - 9, base - h, 18, h, p.second) + Ellipse(x, base - h, 34, 22, p.main) + Circle(x - 10, base - h - 6, 5, p.light);
      }
    } else if (Has(t, "coral")) {
      s += Path("M" + N(cx - 50) + "," + N(base) + " Q" + N(cx - 70) + "," + N(base - 90) + " " + N(cx - 30) + "," +
                    N(base - 150) + " M" + N(cx) + "," + N(base) + " Q" + N(cx + 10) + "," + N(base - 100) + " " +
                    N(cx + 50) + "," + N(base - 160),
                "none", Stroke(p.main, 18));
    } else {
      s += Rect(cx - 14, base - 110, 28, 110, p.dark, 6) + Circle(cx, base - 140, 62, leafDark) + Circle(cx - 22, base - 156, 40, leaf);
      // This test and the next are independent, so a tree can carry both a house and a nest. "tree
      // house" ends here, not among the buildings, because "tree" has matched.
      if (Has(t, "house")) s += Rect(cx - 40, base - 120, 80, 50, p.second, 4, Stroke(p.dark, 4)) +
                                Poly({cx - 50, base - 118, cx, base - 150, cx + 50, base - 118}, p.main);
      if (Has(t, "nest")) s += Ellipse(cx + 30, base - 112, 34, 14, p.dark) + Circle(cx + 30, base - 128, 12, p.light);
    }
  } else if (Has(t, "barrel") || Has(t, "trap") || Has(t, "churn") || Has(t, "clam") || Has(t, "hive") ||
             Has(t, "haystack") || Has(t, "rack") || Has(t, "press") || Has(t, "stall") || Has(t, "cart")) {
    if (Has(t, "haystack") || Has(t, "hive")) {
      s += Path("M" + N(cx - 70) + "," + N(base) + " Q" + N(cx - 70) + "," + N(base - 150) + " " + N(cx) + "," +
                    N(base - 160) + " Q" + N(cx + 70) + "," + N(base - 150) + " " + N(cx + 70) + "," + N(base) + " Z",
                Has(t, "hive") ? p.accent : a.C(unlocked ? "gold_light" : "grey_top"), Stroke(p.dark, 4));
      for (int i = 1; i < 4; ++i)
        s += Path("M" + N(cx - 66) + "," + N(base - i * 36) + " H" + N(cx + 66), "none", Stroke(p.dark, 3));
    } else if (Has(t, "clam")) {
      s += Path("M" + N(cx - 80) + "," + N(base - 40) + " Q" + N(cx) + "," + N(base - 170) + " " + N(cx + 80) + "," +
                    N(base - 40) + " Z",
                p.main, Stroke(p.dark, 4)) +
           Ellipse(cx, base - 36, 80, 18, p.second, Stroke(p.dark, 4)) + Circle(cx, base - 60, 16, p.light);
    } else if (Has(t, "stall") || Has(t, "rack")) {
      s += Rect(cx - 80, base - 70, 160, 70, p.second, 6, Stroke(p.dark, 4)) + Rect(cx - 74, base - 150, 10, 80, p.dark) +
           Rect(cx + 64, base - 150, 10, 80, p.dark);
      // Four panels of 43 make 172, from cx - 86 to cx + 86, which is 6 past the counter on each
      // side.
      for (int i = 0; i < 4; ++i) s += Rect(cx - 86 + i * 43, base - 170, 43, 30, i % 2 ? p.light : p.main);
    } else {
      s += Rect(cx - 55, base - 130, 110, 130, p.main, 30, Stroke(p.dark, 5));
      s += Rect(cx - 58, base - 100, 116, 12, p.dark) + Rect(cx - 58, base - 44, 116, 12, p.dark);
    }
  } else if (Has(t, "idol") || Has(t, "stone") || Has(t, "cairn") || Has(t, "rune") || Has(t, "sculpture") ||
             Has(t, "throne") || Has(t, "altar") || Has(t, "scarecrow") || Has(t, "rock")) {
    if (Has(t, "scarecrow")) {
      s += Rect(cx - 6, base - 150, 12, 150, p.dark) + Rect(cx - 70, base - 120, 140, 12, p.dark);
      s += Rect(cx - 36, base - 118, 72, 60, p.main, 8) + Circle(cx, base - 150, 24, a.C(unlocked ? "gold_light" : "grey_top"));
      s += Poly({cx - 40, base - 165, cx, base - 200, cx + 40, base - 165}, p.dark);
    } else if (Has(t, "throne")) {
      s += Rect(cx - 50, base - 180, 100, 130, p.main, 14, Stroke(p.dark, 5)) + Rect(cx - 64, base - 70, 128, 50, p.second, 8) +
           Rect(cx - 60, base - 20, 20, 20, p.dark) + Rect(cx + 40, base - 20, 20, 20, p.dark) + Circle(cx, base - 150, 14, p.accent);
    } else if (Has(t, "cairn")) {
      // Going up, the half widths are 60, 48, 36 and 24. Each stone is 40 tall but only 38 above
      // the last, so they overlap by 2 and no gap opens.
      for (int i = 0; i < 4; ++i) s += Ellipse(cx, base - 20 - i * 38, 60 - i * 12, 20, i % 2 ? p.second : p.dark);
    } else {
      s += Path("M" + N(cx - 50) + "," + N(base) + " V" + N(base - 130) + " Q" + N(cx) + "," + N(base - 190) + " " +
                    N(cx + 50) + "," + N(base - 130) + " V" + N(base) + " Z",
                p.dark, Stroke(p.main, 4));
      s += Circle(cx - 18, base - 120, 8, p.accent) + Circle(cx + 18, base - 120, 8, p.accent) +
           Rect(cx - 20, base - 90, 40, 8, p.accent, 4);
    }
  } else {
    // Buildings: huts, houses, towers, tents, igloos, forts, pagodas.
    const bool tall = Has(t, "tower") || Has(t, "pagoda") || Has(t, "fort") || Has(t, "clock");
    const bool round = Has(t, "igloo") || Has(t, "yurt") || Has(t, "tent");
    if (round) {
      s += Path("M" + N(cx - 80) + "," + N(base) + " Q" + N(cx - 80) + "," + N(base - 150) + " " + N(cx) + "," +
                    N(base - 150) + " Q" + N(cx + 80) + "," + N(base - 150) + " " + N(cx + 80) + "," + N(base) + " Z",
                Has(t, "igloo") ? p.light : p.main, Stroke(p.dark, 5));
      s += Path("M" + N(cx - 24) + "," + N(base) + " V" + N(base - 40) + " Q" + N(cx) + "," + N(base - 66) + " " +
                    N(cx + 24) + "," + N(base - 40) + " V" + N(base) + " Z",
                p.dark);
    } else {
      const double h = tall ? 140 : 80, w = tall ? 80 : 130;
      s += Rect(cx - w / 2, base - h, w, h, p.second, 6, Stroke(p.dark, 5));
      // The roof overhangs each wall by 16 and its eaves lie 4 below the wall's top, which hides
      // the joint. On a low house it spans cx - 81 to cx + 81.
      s += Poly({cx - w / 2 - 16, base - h + 4, cx, base - h - 60, cx + w / 2 + 16, base - h + 4}, p.main, Stroke(p.dark, 4));
      s += Rect(cx - 14, base - 44, 28, 44, p.dark, 6);
      if (tall) s += Circle(cx, base - h + 36, 20, p.light, Stroke(p.dark, 4));
      else s += Rect(cx + 24, base - 66, 24, 22, water, 4);
    }
  }
  // Added last, so the padlock lies over the chosen shape.
  if (!unlocked) s += Lock(a, cx, base - 70);
  return s + "</svg>\n";
}

std::string BackgroundSvg(const Art& a, bool daily, uint64_t seed) {
  levelgen::Prng rng(seed);
  std::string s = Open(1080, 1920);
  s += Gradient("sky", a.C(daily ? "gold_light" : a.theme.waterTop), a.C(daily ? "orange_top" : "cream"));
  // A gradient stretches over the shape that uses it, so the sea's full range falls between 1240
  // and 1920, not over the whole picture.
  s += Gradient("sea", a.C(a.theme.waterTop), a.C(a.theme.waterBottom));
  s += Rect(0, 0, 1080, 1920, "url(#sky)");
  s += Circle(820, 300, 110, a.C(daily ? "white" : "gold_light"), " opacity=\"0.9\"");
  for (int i = 0; i < 4; ++i)
    s += Ellipse(150 + Unit(rng) * 780, 180 + Unit(rng) * 400, 90 + Unit(rng) * 60, 30, a.C("white"), " opacity=\"0.7\"");
  // Both hills are filled to the bottom edge and the sea is laid over them from y = 1240, so they
  // must come before it.
  s += Path("M0,1000 Q270,820 540,960 T1080,900 L1080,1920 L0,1920 Z", a.C(a.theme.farShade), " opacity=\"0.5\"");
  s += Path("M0,1080 Q300,960 620,1060 T1080,1040 L1080,1920 L0,1920 Z", a.C(a.theme.land));
  s += Rect(0, 1240, 1080, 680, "url(#sea)");
  s += Path("M0,1240 Q270,1200 540,1240 T1080,1240 L1080,1280 L0,1280 Z", a.C(a.theme.shore));
  for (int i = 0; i < 5; ++i) s += PropAt(a, a.theme.prop, 100 + i * 210 + Unit(rng) * 60, 1110 + Unit(rng) * 60, 120);
  for (int i = 0; i < 14; ++i) {
    // A mark is 80 long and starts below x = 960, so it ends inside the 1080. y starts at 1320,
    // under the shore strip, which ends at 1280.
    double x = 60 + Unit(rng) * 900, y = 1320 + Unit(rng) * 560;
    s += Path("M" + N(x) + "," + N(y) + " q20,-12 40,0 t40,0", "none", Stroke(a.C("white"), 5) + " opacity=\"0.3\"");
  }
  return s + "</svg>\n";
}

}  // namespace mapgen
