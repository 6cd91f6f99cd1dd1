/*
 * Registers each regular-expression message record from edit_strings.h in a product's string
 * table, under a name spelled exactly like the record's identifier, so a lookup by that name
 * reaches the record.
 */
#include "toolkit/edit/edit_strings.h"

namespace toolkit::edit {

// There are twenty-three entries, one for each record declared in the header. A record added there
// can be found by name only after a matching Add line is put here.
void AddEditResourceStringNames(toolkit::base::TdxProductResourceStrings& Product) {
    // The records are inline constexpr objects with static storage, so the addresses passed here
    // stay valid for the whole run of the program.
    Product.Add("scxRegExprLine", &scxRegExprLine);
    Product.Add("scxRegExprChar", &scxRegExprChar);
    Product.Add("scxRegExprNotAssignedSourceStream", &scxRegExprNotAssignedSourceStream);
    Product.Add("scxRegExprEmptySourceStream", &scxRegExprEmptySourceStream);
    Product.Add("scxRegExprCantUsePlusQuantifier", &scxRegExprCantUsePlusQuantifier);
    Product.Add("scxRegExprCantUseStarQuantifier", &scxRegExprCantUseStarQuantifier);
    Product.Add("scxRegExprCantCreateEmptyAlt", &scxRegExprCantCreateEmptyAlt);
    Product.Add("scxRegExprCantCreateEmptyBlock", &scxRegExprCantCreateEmptyBlock);
    Product.Add("scxRegExprIllegalSymbol", &scxRegExprIllegalSymbol);
    Product.Add("scxRegExprIllegalQuantifier", &scxRegExprIllegalQuantifier);
    Product.Add("scxRegExprNotSupportQuantifier", &scxRegExprNotSupportQuantifier);
    Product.Add("scxRegExprIllegalIntegerValue", &scxRegExprIllegalIntegerValue);
    Product.Add("scxRegExprTooBigReferenceNumber", &scxRegExprTooBigReferenceNumber);
    Product.Add("scxRegExprCantCreateEmptyEnum", &scxRegExprCantCreateEmptyEnum);
    Product.Add("scxRegExprSubrangeOrder", &scxRegExprSubrangeOrder);
    Product.Add("scxRegExprHexNumberExpected0", &scxRegExprHexNumberExpected0);
    Product.Add("scxRegExprHexNumberExpected", &scxRegExprHexNumberExpected);
    Product.Add("scxRegExprMissing", &scxRegExprMissing);
    Product.Add("scxRegExprUnnecessary", &scxRegExprUnnecessary);
    Product.Add("scxRegExprIncorrectSpace", &scxRegExprIncorrectSpace);
    Product.Add("scxRegExprNotCompiled", &scxRegExprNotCompiled);
    Product.Add("scxRegExprIncorrectParameterQuantifier", &scxRegExprIncorrectParameterQuantifier);
    Product.Add("scxRegExprCantUseParameterQuantifier", &scxRegExprCantUseParameterQuantifier);
}

} // namespace toolkit::edit
