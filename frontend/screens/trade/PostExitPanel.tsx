// The five inputs of the post-exit evaluation. Each change reports only the field it changed.
import { useId } from "react";
import { toggleMistake } from "../../logic/tradeForms";
import { MISTAKES, type Trade } from "../../logic/types";
import { missingEvaluationParts } from "../../logic/validation";
import { AwarenessHeading } from "./AwarenessHeading";
import { EvaluationAnswerSelect } from "./EvaluationAnswerSelect";

export type EvaluationChange = Partial<Pick<Trade, "setupValid" | "followedPlan" | "mistakes" | "customMistake" | "lessons">>;

interface PostExitPanelProps {
  value: Trade;
  onChange(change: EvaluationChange): void;
}

const marked = (missing: boolean) => (missing ? "required-field" : undefined);
export function PostExitPanel({ value, onChange }: PostExitPanelProps) {
  const missing = missingEvaluationParts(value);
  const mistakesLabel = useId();
  return (
    <div className="post-exit-panel">
      <AwarenessHeading caption="EVALUASI PASCA EXIT" line="Nilai prosesnya, bukan hanya hasil P&L." />
      <div className="evaluation-answers">
        <EvaluationAnswerSelect
          label="Apakah setup valid? *"
          autoFocus
          value={value.setupValid}
          missing={missing.setupValid}
          onChange={(setupValid) => onChange({ setupValid })}
        />
        <EvaluationAnswerSelect
          label="Apakah trading plan diikuti? *"
          value={value.followedPlan}
          missing={missing.followedPlan}
          onChange={(followedPlan) => onChange({ followedPlan })}
        />
      </div>
      <label id={mistakesLabel} className={marked(missing.mistakes)}>
        Kesalahan yang dibuat *
      </label>
      <div className="mistake-options" role="group" aria-labelledby={mistakesLabel}>
        {MISTAKES.map((mistake) => {
          const chosen = value.mistakes.includes(mistake);
          return (
            <button
              key={mistake}
              type="button"
              className={chosen ? "selected" : undefined}
              aria-pressed={chosen}
              onClick={() => onChange({ mistakes: toggleMistake(value.mistakes, mistake) })}
            >
              {mistake}
            </button>
          );
        })}
      </div>
      <label>
        Kesalahan lain
        <input
          value={value.customMistake}
          placeholder="Tuliskan kesalahan lain jika ada..."
          onChange={(event) => onChange({ customMistake: event.target.value })}
        />
      </label>
      <label className={marked(missing.lessons)}>
        Pelajaran *
        <textarea
          value={value.lessons}
          placeholder="Apa yang akan dipertahankan atau diperbaiki pada trade berikutnya?"
          onChange={(event) => onChange({ lessons: event.target.value })}
        />
      </label>
    </div>
  );
}
