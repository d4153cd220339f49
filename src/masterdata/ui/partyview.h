#pragma once

class QueryObject;
struct PartyKind;

/// The kind's shared view (`AQghs1`, `AQkh1`, `AQyg1`): its list, its picker and its dialogs show the
/// very same rows.
QueryObject* partyView(const PartyKind& k);
