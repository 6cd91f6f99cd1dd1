/*
 * Keeps each product's named resource strings in one process-wide repository and lets a localiser
 * replace texts by name: a lookup first seeks a replacement for the record among the registered
 * products, then falls back to the record's built-in text, and the format helpers fill the first
 * "%s" of the result.
 */
#include "toolkit/base/resource_strings.h"

#include <utility>

namespace toolkit::base {

std::string LoadResString(const TResStringRec& R) {
    // A record with a null Text reads as an empty string.
    return R.Text ? R.Text : "";
}

TdxProductResourceStrings::TdxProductResourceStrings(std::string Name,
                                                     TdxProductResourceStringsInitProc InitProc)
    : FName(std::move(Name)), FInitProc(std::move(InitProc)) {
    // The procedure runs during construction, so the strings are in place before RegisterProduct
    // stores the product.
    if (FInitProc) FInitProc(*this);
}

void TdxProductResourceStrings::Add(const std::string& Name, const TResStringRec* ResStringRec) {
    FNames.push_back(Name);
    FValues.push_back(ResStringRec);
}

// A name registered twice gives two products; IndexOf and UnregisterProduct then find only the
// first.
void TdxResourceStringsRepository::RegisterProduct(const std::string& ProductName,
                                                   TdxProductResourceStringsInitProc InitProc) {
    FProducts.push_back(
        std::make_unique<TdxProductResourceStrings>(ProductName, std::move(InitProc)));
}

void TdxResourceStringsRepository::UnregisterProduct(const std::string& ProductName) {
    const int Index = IndexOf(ProductName);
    // Erasing destroys the product with its name list; the records it pointed to are untouched.
    if (Index >= 0) FProducts.erase(FProducts.begin() + Index);
}

int TdxResourceStringsRepository::IndexOf(const std::string& ProductName) const {
    for (std::size_t I = 0; I < FProducts.size(); ++I)
        if (FProducts[I]->Name() == ProductName) return static_cast<int>(I);
    return -1;
}

void TdxResourceStringsRepository::SetReplacement(const std::string& Name, std::string Text) {
    FReplacements[Name] = std::move(Text);
}

void TdxResourceStringsRepository::RemoveReplacement(const std::string& Name) {
    FReplacements.erase(Name);
}

bool TdxResourceStringsRepository::FindReplacement(const TResStringRec& R,
                                                   std::string& Text) const {
    // Most programs replace nothing: the common read must not walk every product.
    if (FReplacements.empty()) return false;
    for (const auto& Product : FProducts)
        for (int I = 0; I < Product->Count(); ++I) {
            // Records are matched by address, so equal texts in different records are told apart;
            // a record listed under several names takes the first replaced name met, in product
            // order and then in addition order.
            if (Product->Values(I) != &R) continue;
            const auto It = FReplacements.find(Product->Names(I));
            if (It == FReplacements.end()) continue;
            Text = It->second;
            return true;
        }
    return false;
}

TdxResourceStringsRepository& dxResourceStringsRepository() {
    static TdxResourceStringsRepository Repository;
    return Repository;
}

std::string cxGetResourceString(const TResStringRec& R) {
    std::string Text;
    if (dxResourceStringsRepository().FindReplacement(R, Text)) return Text;
    return LoadResString(R);
}

std::string cxFormatResourceString(const std::string& Text, const std::string& Arg) {
    std::string Result = Text;
    const std::size_t At = Result.find("%s");
    if (At != std::string::npos) Result.replace(At, 2, Arg);
    return Result;
}

std::string cxFormatResourceString(const TResStringRec& R, const std::string& Arg) {
    return cxFormatResourceString(cxGetResourceString(R), Arg);
}

} // namespace toolkit::base
