/*
 * Paints the pages of the help menu at 320 by 200 and stores them in the pack. Page draws the
 * panel, the title and the footer; Glossary and StatusBarPage call it first and then write their
 * rows on top. AddHelpPages lists the finished pages, pads them and names them by their index.
 */
#include "samplegame/interface/help_pages.h"

#include "samplegame/interface/font.h"
#include "samplegame/interface/icons.h"
#include "samplegame/interface/lettering.h"
#include "samplegame/interface/menu_pictures.h"

namespace art {

namespace {

constexpr int MARGIN = 20;
constexpr int TOP = 52;

struct Entry {
    const char* term;
    const char* meaning;
};

Image Page(std::string_view title)
{
    Image page = Panel(320, 200);
    Lettering{9, 11, 3, Ramp::Sand}.DrawCentered(page, 26, title);
    DrawText(page, 80, 180, "<-- turn the page -->", Ramp::Teal);
    return page;
}

Image Glossary(std::string_view title, const std::vector<Entry>& entries)
{
    Image page = Page(title);
    // Rows are 14 pixels apart and 8 high, so nine fit: the ninth ends at 52 + 8 * 14 + 8 = 172,
    // and a tenth would run into the footer at 180.
    int y = TOP;
    for (const auto& [term, meaning] : entries) {
        DrawText(page, MARGIN, y, term, Ramp::Amber);
        // From x 20 to 140 there is room for 15 letters of 8 pixels, so a longer term would run
        // into its meaning. DrawText does not wrap, which limits a meaning to 22 letters.
        DrawText(page, 140, y, meaning, Ramp::Grey);
        y += 14;
    }
    return page;
}

Image StatusBarPage()
{
    // Three rows take the first icon of a list, so reordering those lists changes this page. The
    // helmet is shown with no wounds.
    const std::pair<Pieces, const char*> gauges[] = {
        {ArmorIcons().front().pieces, "Armor softens each hit."},
        {Helmet(Ramp::Slate, Ramp::Spark, 0), "Health. At 0 you are out."},
        {AmmunitionIcons().front().pieces, "Shots left in this weapon."},
        {WeaponIcons().front().pieces, "What you carry is on top."},
    };

    Image page = Page("STATUS BAR");
    // Starts a little higher than a glossary: four rows of 30 pixels put the last icon at y 138 to
    // 162.
    int y = TOP - 4;
    for (const auto& [icon, meaning] : gauges) {
        page.Draw(MARGIN + 8, y, Figure(24, 24, icon));
        DrawText(page, 68, y + 8, meaning, Ramp::Grey);
        y += 30;
    }
    return page;
}

} // namespace

void AddHelpPages(gamedata::Pack& pack)
{
    const Image pages[] = {
        Glossary("MOVING", {{"Mouse", "look around"},
                            {"W and S", "forward and back"},
                            {"A and D", "step sideways"},
                            {"Space", "jump, swim up"},
                            {"Left button", "fire"},
                            {"Tab", "show the scores"}}),
        Glossary("FUNCTION KEYS", {{"F1", "this help"},
                                   {"F2", "save"},
                                   {"F3", "load"},
                                   {"F4", "options"},
                                   {"F5", "internet servers"},
                                   {"F6, F9", "quick save, load"},
                                   {"F10", "quit"},
                                   {"F12", "screenshot"}}),
        StatusBarPage(),
        Glossary("CONSOLE", {{"`", "open and close it"},
                             {"Tab", "complete a name"},
                             {"Up, Down", "earlier lines"},
                             {"PgUp, PgDn", "scroll"},
                             {"cmdlist", "list the commands"},
                             {"cvarlist", "list the variables"}}),
        Glossary("NETWORK GAMES", {{"connect HOST", "join a game"},
                                   {"disconnect", "leave it"},
                                   {"name NAME", "set your name"},
                                   {"color 4 12", "shirt and trousers"},
                                   {"T", "talk to everyone"}}),
        Glossary("DEMOS", {{"record NAME", "start recording"},
                           {"stop", "end the recording"},
                           {"playdemo NAME", "watch it"},
                           {"PgUp, PgDn", "wind on and back"},
                           {"timedemo NAME", "measure the speed"}}),
    };
    // The index becomes part of the name, from help0 to help5, so moving a page in the list
    // renames the ones around it.
    for (size_t number = 0; number < std::size(pages); ++number)
        AddPicture(pack, "help" + std::to_string(number), PadRightAndBelow(pages[number]));
}

} // namespace art
