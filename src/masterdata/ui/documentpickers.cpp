/*
 * Fills a document screen's spec with base-data picker callbacks. Each callback opens its picker
 * in the picker mode of the screen's working-lines kind, with the screen as receiver and parent.
 */
#include "masterdata/ui/documentpickers.h"

#include "masterdata/ui/partypicker.h"
#include "masterdata/ui/tfsp2.h"
#include "ui/documentscreen.h"

void addBaseDataPickers(DocumentScreenSpec& spec, PartyType party)
{
    spec.pickHandler = [](DocumentScreen& screen) {
        pickParty(PartyType::Employee, screen.workingLines().kind().pickerMode, screen, &screen);
    };
    // A pickParty the spec already has is kept; only an empty one gets the party picker.
    if (!spec.pickParty)
        spec.pickParty = [party](DocumentScreen& screen) {
            pickParty(party, screen.workingLines().kind().pickerMode, screen, &screen);
        };
    spec.pickProduct = [](DocumentScreen& screen, const QString& sharedCode) {
        TFsp2* picker = openProductPicker(&screen, screen);
        // An empty shared code leaves the product picker's list as it opened.
        if (!sharedCode.isEmpty())
            picker->listCode(sharedCode);
    };
    spec.closeProductPicker = [] { closeProductPicker(); };
}
