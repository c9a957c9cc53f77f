// The species texts the grab info sheet can show for a model.
#include "agents/AgentState.h"

namespace vantiro {

// Builds a new map on each call and returns it by value, so a caller can change its copy without
// touching another's. The keys have the form Grab::launchGrab looks up, the agent's modelID with
// ".scn" added: "Koi Black" finds "Koi Black.scn". The match is exact in case and spaces, and a
// model that is not found gets the general sentence of launchGrab instead, without an error. A
// renamed model therefore needs its key renamed here too.
std::map<std::string, std::string> defaultBrainBodyDescription() {
    // Two models share this text, so it is kept once here and copied into both entries; a change
    // reaches both. Neighbouring literals are joined with nothing between them, so a piece that
    // breaks off inside a sentence ends in a space, and the double line break puts an empty line
    // between the paragraphs.
    const std::string koi =
        "The koi (Cyprinus rubrofuscus) is a coloured variety of the Amur carp, bred for centuries for its "
        "patterns of red, white, black and gold.\n\n"
        "Koi live in still, fresh water: garden ponds, lakes and slow rivers. They eat almost anything: plants, "
        "insects, worms and the pellets their keepers scatter, and they can live for more than fifty years.";
    // Each entry is a pair of key and text, and the comma after the key keeps them apart: without
    // it two literals would join into one string. The map sorts by key, so the order here has no
    // effect on lookups. A key written twice would raise no error, and just one of its texts would
    // be kept. An entry counts as found by its key alone, whatever its text, since launchGrab
    // checks only whether the key exists.
    return {
        {"Basking-shark.scn",
         "The basking shark (Cetorhinus maximus) is the second largest fish alive, growing to eight metres and "
         "more.\n\n"
         "It cruises temperate coastal seas near the surface with its huge mouth open, filtering plankton from "
         "the water: a gentle giant that harms nothing larger than a shrimp."},
        {"Koi.scn", koi},
        {"Koi Black.scn", koi},
        {"Blue Tang.scn",
         "The blue tang (Paracanthurus hepatus) is a surgeonfish of the Indo-Pacific reefs, bright blue with a "
         "black palette-shaped mark and a yellow tail.\n\n"
         "It grazes algae from the coral and hides in branching corals when threatened, wedging itself in with "
         "its sharp tail spines."},
        {"Siganus.scn",
         "Rabbitfishes (genus Siganus) are reef and lagoon fishes of the Indian and Pacific Oceans, named for "
         "their blunt, rabbit-like snouts.\n\n"
         "They graze on algae and seagrass, often in schools, and carry venomous spines in their fins."},
        {"Siganus Javus.scn",
         "The streaked spinefoot (Siganus javus) is a rabbitfish of coastal waters from the Persian Gulf to the "
         "western Pacific, marked with fine dark lines.\n\n"
         "It feeds on algae over reefs, mangroves and estuaries, and tolerates brackish water."},
        {"Siganus Guttatus.scn",
         "The orange-spotted spinefoot (Siganus guttatus) is a rabbitfish of the western Pacific with golden "
         "spots over its body and a yellow patch near the tail.\n\n"
         "It lives in mangroves and shallow reefs, grazing algae, and is farmed as a food fish in several "
         "countries."},
        {"Yellow Tang.scn",
         "The yellow tang (Zebrasoma flavescens) is a bright yellow surgeonfish of the reefs around Hawaii and "
         "the central Pacific.\n\n"
         "It spends its days grazing algae off rocks and corals, and at night its colour fades to a duller shade "
         "with a white band."},
        {"Magic Tang.scn",
         "Tangs, or surgeonfishes (family Acanthuridae), carry scalpel-sharp spines at the base of the tail, "
         "which gives them their name.\n\n"
         "Most of them graze algae on tropical reefs, and their grazing keeps the corals from being overgrown."},
        {"Hippocampus.scn",
         "Seahorses (genus Hippocampus) are small upright fishes with a horse-like head and a curling tail they "
         "use to hold on to seagrass and coral.\n\n"
         "They live in shallow tropical and temperate seas and suck up tiny crustaceans through their snouts. "
         "The male carries the eggs in a pouch until they hatch."},
        {"Dolphin.scn",
         "The common bottlenose dolphin (Tursiops truncatus) lives in warm and temperate seas all over the "
         "world, in groups called pods.\n\n"
         "It hunts fish and squid by echolocation, and is known for its curiosity, its play and its many "
         "whistles."},
        {"Jellyfish.scn",
         "Jellyfish (class Scyphozoa) are drifting animals of every ocean, a bell of jelly with trailing "
         "tentacles and no brain, heart or bones.\n\n"
         "They catch plankton and small fish with stinging cells on their tentacles, and some species have "
         "drifted through the seas for more than five hundred million years."},
        {"Cardboard Soldier - Walk.scn",
         "A cardboard soldier is a toy, folded from a sheet of card and marching wherever its owner points it.\n\n"
         "It lives on desks and shelves and eats nothing at all, though it is afraid of rain."},
        {"Cuvier Whale.scn",
         "Cuvier's beaked whale (Ziphius cavirostris) is found in deep waters of every ocean except the polar "
         "seas.\n\n"
         "It holds the record for the deepest and longest dives of any mammal, nearly three kilometres down and "
         "over two hours long, hunting squid and deep-sea fish."},
        {"Killer Whale.scn", ""},
    };
}

}  // namespace vantiro
