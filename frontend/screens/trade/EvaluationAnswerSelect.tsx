// One yes/no question of the evaluation; its label is marked while unanswered.
import type { EvaluationAnswer } from "../../logic/types";

interface EvaluationAnswerSelectProps {
  label: string;
  value: EvaluationAnswer;
  missing: boolean;
  onChange(answer: EvaluationAnswer): void;
  /** Takes focus when the evaluation opens (the first question). */
  autoFocus?: boolean;
}

export function EvaluationAnswerSelect({ label, value, missing, onChange, autoFocus = false }: EvaluationAnswerSelectProps) {
  return (
    <label className={missing ? "required-field" : undefined}>
      {label}
      <select autoFocus={autoFocus} value={value} onChange={(event) => onChange(event.target.value as EvaluationAnswer)}>
        <option value="">Pilih jawaban...</option>
        <option value="YES">Ya</option>
        <option value="NO">Tidak</option>
      </select>
    </label>
  );
}
