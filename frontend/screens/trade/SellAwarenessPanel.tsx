// The SELL's emotion, market condition and reason.
import { EMOTIONS, MARKET_CONDITIONS, type JournalSettings } from "../../logic/types";
import { missingSellContext, type SellFields } from "../../logic/tradeForms";
import { AwarenessHeading } from "./AwarenessHeading";
import { ChoiceSelect } from "./ChoiceSelect";

interface SellAwarenessPanelProps {
  fields: SellFields;
  settings: JournalSettings;
  line: string;
  reasonPlaceholder: string;
  onChange(changes: Partial<SellFields>): void;
}

export function SellAwarenessPanel({ fields, settings, line, reasonPlaceholder, onChange }: SellAwarenessPanelProps) {
  const missing = missingSellContext(fields, settings);
  return (
    <div className="awareness-panel sell-awareness">
      <AwarenessHeading caption="SELL AWARENESS" line={line} />
      <div className="form-grid">
        <ChoiceSelect
          label={`Emosi saat menjual ${settings.requireEmotion ? "*" : "(opsional)"}`}
          placeholder="Pilih kondisi emosi..."
          options={EMOTIONS}
          value={fields.emotion}
          missing={missing.emotion}
          onChange={(emotion) => onChange({ emotion })}
        />
        <ChoiceSelect
          label="Kondisi pasar saat menjual *"
          placeholder="Pilih kondisi pasar..."
          options={MARKET_CONDITIONS}
          value={fields.marketCondition}
          missing={missing.marketCondition}
          onChange={(marketCondition) => onChange({ marketCondition })}
        />
      </div>
      <label className={missing.reason ? "required-field" : undefined}>
        Alasan menjual *
        <textarea value={fields.reason} placeholder={reasonPlaceholder} onChange={(event) => onChange({ reason: event.target.value })} />
      </label>
    </div>
  );
}
