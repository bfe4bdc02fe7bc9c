#pragma once
// The awards page's words put right, over the page as presented. The page's
// picture says an entry asks for a total "of exactly 192 points", but a mark
// is reached when a round carries the total to it or past it; and its
// picture shows every entry's button alike, locked or not. The picture
// stays as it is (the page's frames are checked by the replays); the words
// that read "reach" and a locked look over the locked entries are painted
// over it here, in the page's own lettering.
#include "overlay/Overlay.h"

#include <string>

// The two lines an entry reads under its title: "Reach a total score" and
// "of 192 points." for the mark of 192.
std::string awardsEntryFirstLine();
std::string awardsEntrySecondLine(int total);

class AwardsPageWords : public Overlay {
public:
    // Over the index page of the awards, not over a story.
    bool shown() const override;
    void paint(SDL_Surface* presented) const override;
};

AwardsPageWords& awardsPageWords();
