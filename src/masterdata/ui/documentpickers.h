#pragma once

#include "masterdata/partykind.h"

struct DocumentScreenSpec;

/// Gives a document entry screen the pickers of the base data, in the picker mode of its kind: handlers from
/// the employees, its party (customers or suppliers) from the party picker of `party` unless the description
/// fills the party another way, and products from the product picker beside the screen.
void addBaseDataPickers(DocumentScreenSpec& spec, PartyType party);
