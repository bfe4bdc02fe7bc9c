#pragma once
// The credits page's facts of the build: the game's version, its licence
// and its home, lettered into the credits picture's free glass over the
// presented image (the home beside the page's "VORN", the version and the
// licence under its BACK button). The build names them: VORN_VERSION,
// VORN_HOMEPAGE (the packaging's home page); the licence is LICENSE's.
#include "overlay/Overlay.h"
#include "overlay/OverlayFont.h"

#include <string>
#include <string_view>

struct CreditsFacts {
    std::string version;
    std::string licence;
    std::string home;
};

// "Version 1.0.0", "MIT licence" and the home page as the build names it.
CreditsFacts creditsFacts();

// The home as the page shows it within width: whole, else without its
// scheme ("https://"), else cut to fit.
std::string shownHome(std::string_view home, int width, const OverlayFont& font);

class CreditsWords : public Overlay {
public:
    // While the credits page is open.
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
};

CreditsWords& creditsWords();
