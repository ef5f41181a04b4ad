/*
 * Holds the tables of maps that a network game can start on, and picks the set that suits the game
 * being played. A set is an array of episodes, each a title with a span over its own array of
 * levels. The arrays are constants that last as long as the program, so the spans and strings
 * handed out stay valid. The game options page keeps plain indices into the chosen set, so the
 * order here is the order in which the user steps through, and an episode must not be empty, since
 * its level 0 is read as soon as it is chosen.
 */
#include "ui/menu/levels.h"

#include "foundation/arguments.h"

namespace {

// The sample game has the first episode's maps; the others are names for a full game to fill.
constexpr MenuLevel SAMPLE[] = {{"start", "The Lantern Court"}, {"foundry", "The Foundry"}};
// The first string goes into the `map` command as it stands and so has to be the map's file name;
// the second is only shown.
constexpr MenuLevel COAST[] = {{"coast1", "Tide Pools"}, {"coast2", "Breakwater"}, {"coast3", "Salt Pans"},
                               {"coast4", "Boat Yard"},  {"coast5", "Sea Caves"},  {"coast6", "Beacon"}};
constexpr MenuLevel QUARRY[] = {{"quarry1", "Spoil Heap"},  {"quarry2", "Crane Deck"},   {"quarry3", "Sawing Sheds"},
                                {"quarry4", "Flooded Cut"}, {"quarry5", "Powder Store"}, {"quarry6", "Deep Seam"}};
constexpr MenuLevel FOREST[] = {{"forest1", "Timber Road"}, {"forest2", "Charcoal Camp"}, {"forest3", "Mill Race"},
                                {"forest4", "Fire Watch"},  {"forest5", "Old Orchard"},   {"forest6", "Heartwood"}};
constexpr MenuLevel TOWN[] = {{"town1", "Toll Bridge"},  {"town2", "Corn Market"}, {"town3", "Dye Works"},
                              {"town4", "Bell Foundry"}, {"town5", "Rooftops"},    {"town6", "Guild Hall"}};
constexpr MenuLevel PEAKS[] = {{"peak1", "Scree Slope"}, {"peak2", "Rope Bridge"}, {"peak3", "Snow Shelter"},
                               {"peak4", "Ice Fall"},    {"peak5", "Observatory"}, {"peak6", "Summit"}};
constexpr MenuLevel ARENAS[] = {{"arena1", "Courtyard"}, {"arena2", "Twin Ramps"}, {"arena3", "Roundhouse"},
                                {"arena4", "Galleries"}, {"arena5", "Crossroads"}, {"arena6", "Stairwell"}};
// The page's indices start at zero, so the first entry and its first level, "start", are what the
// user is offered at first.
constexpr MenuEpisode BASE_EPISODES[] = {{"The Sample Game", SAMPLE}, {"The Coast", COAST}, {"The Quarry", QUARRY},
                                         {"The Forest", FOREST},      {"The Town", TOWN},   {"The Peaks", PEAKS},
                                         {"Arenas", ARENAS}};

constexpr MenuLevel CANAL[] = {{"canal1", "Towpath"}, {"canal2", "Lock Gates"}, {"canal3", "Aqueduct"}};
constexpr MenuLevel RAILWAY[] = {{"rail1", "Goods Yard"}, {"rail2", "Signal Box"}, {"rail3", "Long Tunnel"}};
constexpr MenuLevel DAM[] = {{"dam1", "Spillway"}, {"dam2", "Turbine Hall"}, {"dam3", "Crest Road"}};
constexpr MenuLevel DESERT[] = {{"dune1", "Dry Well"}, {"dune2", "Caravan Halt"}, {"dune3", "Glass Flats"}};
constexpr MenuLevel AIRFIELD[] = {{"air1", "Hangars"}, {"air2", "Fuel Dump"}, {"air3", "Mooring Mast"}};
constexpr MenuLevel RINGS[] = {{"ring1", "Sand Ring"}, {"ring2", "Stone Ring"}, {"ring3", "Steel Ring"}};
// The "Arenas" here are the RINGS maps; the base set uses the same title for maps of its own.
constexpr MenuEpisode TARVENOR_EPISODES[] = {{"The Canal", CANAL},   {"The Railway", RAILWAY},   {"The Dam", DAM},
                                             {"The Desert", DESERT}, {"The Airfield", AIRFIELD}, {"Arenas", RINGS}};

// The one episode of this set with five levels; the other three have four. From its last level,
// index 4, a move to "The Islands" would overrun if the page kept the index.
constexpr MenuLevel MARSH[] = {{"marsh1", "Reed Beds"},
                               {"marsh2", "Causeway"},
                               {"marsh3", "Peat Works"},
                               {"marsh4", "Pump House"},
                               {"marsh5", "Eel Weir"}};
constexpr MenuLevel ISLANDS[] = {
    {"isle1", "Ferry Slip"}, {"isle2", "Gull Rock"}, {"isle3", "Net Lofts"}, {"isle4", "Far Light"}};
constexpr MenuLevel VOLCANO[] = {
    {"ash1", "Ash Fields"}, {"ash2", "Hot Springs"}, {"ash3", "Lava Tubes"}, {"ash4", "Crater Rim"}};
constexpr MenuLevel FLAGS[] = {
    {"flag1", "Two Banks"}, {"flag2", "Three Camps"}, {"flag3", "High Ground"}, {"flag4", "Long Wall"}};
// Each span takes its length from the array, so a level added above needs no count changed here.
constexpr MenuEpisode PLENK_EPISODES[] = {
    {"The Marsh", MARSH}, {"The Islands", ISLANDS}, {"The Volcano", VOLCANO}, {"Flag Games", FLAGS}};

} // namespace

std::span<const MenuEpisode> Menu_Episodes()
{
    // If both flags are set, this one decides.
    if (com_tarvenor)
        return TARVENOR_EPISODES;
    if (com_plenk)
        return PLENK_EPISODES;
    return BASE_EPISODES;
}
