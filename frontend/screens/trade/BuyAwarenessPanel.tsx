// The decision context of a BUY: style, setup, emotion, market and thesis.
import { missingBuyContext } from "../../logic/tradeForms";
import { EMOTIONS, MARKET_CONDITIONS, type JournalSettings, type Trade, type TradeSetup, type TradingStyle } from "../../logic/types";
import { AwarenessHeading } from "./AwarenessHeading";
import { CatalogueSelect } from "./CatalogueSelect";
import { ChoiceSelect } from "./ChoiceSelect";

interface BuyAwarenessPanelProps {
  trade: Trade;
  settings: JournalSettings;
  styles: readonly TradingStyle[];
  setups: readonly TradeSetup[];
  onChange(changes: Partial<Trade>): void;
}

export function BuyAwarenessPanel({ trade, settings, styles, setups, onChange }: BuyAwarenessPanelProps) {
  const missing = missingBuyContext(trade, settings);
  return (
    <div className="awareness-panel">
      <AwarenessHeading caption="EMOTION AWARENESS" line="Berhenti sejenak sebelum mengeksekusi trade." />
      <div className="form-grid">
        <CatalogueSelect
          label="Gaya trading"
          placeholder="Pilih gaya..."
          entries={styles}
          value={trade.styleId}
          onChange={(style) => onChange({ styleId: style?.id ?? "", styleName: style?.name ?? "" })}
        />
        <CatalogueSelect
          label="Setup / metode"
          placeholder="Pilih setup..."
          entries={setups}
          value={trade.setupId}
          onChange={(setup) => onChange({ setupId: setup?.id ?? "", setupName: setup?.name ?? "", strategy: setup?.name ?? "" })}
        />
        <ChoiceSelect
          label={`Emosi saat membeli ${settings.requireEmotion ? "*" : "(opsional)"}`}
          placeholder="Pilih kondisi emosi..."
          options={EMOTIONS}
          value={trade.emotion}
          missing={missing.emotion}
          onChange={(emotion) => onChange({ emotion })}
        />
        <ChoiceSelect
          label="Kondisi market saat membeli *"
          placeholder="Pilih kondisi market..."
          options={MARKET_CONDITIONS}
          value={trade.buyMarketCondition}
          missing={missing.marketCondition}
          onChange={(buyMarketCondition) => onChange({ buyMarketCondition })}
        />
      </div>
      <label className={missing.thesis ? "required-field" : undefined}>
        Alasan membeli / thesis *
        <textarea
          value={trade.thesis}
          placeholder="Apa alasan objektif untuk masuk? Setup, katalis, konfirmasi, dan invalidation level..."
          onChange={(event) => onChange({ thesis: event.target.value })}
        />
      </label>
    </div>
  );
}
